// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <vector>

namespace lettora::gui {

class LayoutManagerStorage;

// The Windows profile folders (each holding an NTUSER.DAT, such as an old disk's
// Users/<name> mounted under /media) that the user names in the setting "WindowsProfiles" of
// the program's root, separated by ";", for the discovery to look in besides the Wine prefix.
// None when the setting is missing or cannot be read.
std::vector<std::filesystem::path> windowsProfileFolders(LayoutManagerStorage& storage);

}  // namespace lettora::gui
