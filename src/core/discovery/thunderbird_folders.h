// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/windows_profile.h"

namespace lettora::discovery {

// A folder holding a Thunderbird profiles.ini.
struct ThunderbirdRoot {
  std::filesystem::path folder;
  // The Windows account whose roaming application data holds the folder, which finds the
  // Windows paths of its settings; null for a Thunderbird installed here.
  const platform::WindowsProfile* windows = nullptr;
};

// The mail folder of one account.
struct ThunderbirdAccount {
  std::string name;
  std::filesystem::path folder;
};

struct ThunderbirdFolders {
  std::vector<ThunderbirdAccount> accounts;
  // Lines for the user about account folders that do not exist.
  std::vector<std::string> information;
};

// The mail folders of the accounts of every profile listed in the roots' profiles.ini, in
// order. A profile's preference files are its prefs.js.init and its prefs.js (so an account
// may come twice); one without "mail.root.none" has no accounts. An account is a server
// 1 to 254 with a "directory-rel" folder that exists and no "deferred_to_account"; its folder
// is named from the profile ("[ProfD]", also when a relative path or ".." parts lead out of
// it) and shown as the real folder. When more than one profile has preference files, accounts
// are named "account (profile)". Throws stores::FileError for a preference file that cannot
// be read.
ThunderbirdFolders thunderbirdFolders(const std::vector<ThunderbirdRoot>& roots);

}  // namespace lettora::discovery
