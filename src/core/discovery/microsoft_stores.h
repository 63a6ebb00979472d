// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows_profile.h"

namespace lettora::discovery {

// A store folder that a mail client's settings name.
struct StoreFolder {
  std::string setting;            // as the settings name it, for messages to the user
  std::filesystem::path path;     // where it is here; empty when its drive is unknown
};

// An Outlook Express 5/6 identity and its store folder.
struct OeIdentity {
  std::string name;
  StoreFolder folder;
};

// The identities of the account, in the order of its Identities key: named by "Username",
// else by "Identity Ordinal", else by their position; those with an empty "Store Root" are
// left out; "%UserProfile%" in a store root stands for the profile folder. Without an
// Identities key, every folder below the local application data's "Identities" that holds a
// .dbx file is one identity, named 1, 2, ... in search order.
std::vector<OeIdentity> oeIdentities(const platform::WindowsProfile& profile);

// The "Local Folders" folder of Windows Mail; nothing when Windows Mail is not set up. Throws
// RegistryError when "Store Root" is no string.
std::optional<StoreFolder> winMailStoreFolder(const platform::WindowsProfile& profile);

// The folder of Windows Live Mail's default mail account (the folder of the .oeaccount file
// named by "Default Mail Account"), else the whole store root; nothing when Windows Live Mail
// is not set up. Throws RegistryError when a setting is no string.
std::optional<StoreFolder> winLiveMailStoreFolder(const platform::WindowsProfile& profile);

}  // namespace lettora::discovery
