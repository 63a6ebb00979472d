// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "discovery/thunderbird_folders.h"
#include "platform/windows_profile.h"

namespace lettora::discovery {

// Where the user's stores are looked for: the Windows accounts whose settings name them, and
// the folders of a Thunderbird installed here.
struct StoreSources {
  std::vector<platform::WindowsProfile> windowsProfiles;
  std::vector<std::filesystem::path> thunderbirdFolders;
  // Lines for the user about sources that could not be used.
  std::vector<std::string> information;

  // The user's Wine prefix (when it has a registry), the Windows profile folders given, and
  // Thunderbird's folders in the home folder. A profile folder that does not exist, or a
  // registry that cannot be read, gives a line of information instead.
  static StoreSources ofCurrentUser(const std::vector<std::filesystem::path>& profileFolders);

  // Every folder that may hold a profiles.ini: Thunderbird's own, then each Windows account's
  // roaming application data.
  std::vector<ThunderbirdRoot> thunderbirdRoots() const;
};

}  // namespace lettora::discovery
