// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <vector>

namespace lettora::platform {

// The user's home folder: $HOME, else the account's entry in the password database.
std::filesystem::path homeFolder();

// The user's Wine prefix: $WINEPREFIX, else ~/.wine (whether or not it exists).
std::filesystem::path winePrefix();

// The folders where a Thunderbird installed here keeps its profiles.ini: ~/.thunderbird and
// those of the Flatpak and the Snap package, in this order (whether or not they exist).
std::vector<std::filesystem::path> thunderbirdDataFolders();

}  // namespace lettora::platform
