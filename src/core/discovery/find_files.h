// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace lettora::discovery {

// File attribute bits as Windows defines them. A file here has the folder bit when it is a
// folder, read-only when nobody may write it, hidden when its name begins with "."; a file with
// none of these is "normal".
inline constexpr std::uint32_t kAttributeReadOnly = 0x01;
inline constexpr std::uint32_t kAttributeHidden = 0x02;
inline constexpr std::uint32_t kAttributeFolder = 0x10;
inline constexpr std::uint32_t kAttributeNormal = 0x80;
// Every ordinary file, and folders whose names match the mask.
inline constexpr std::uint32_t kAnyAttributes = 0x1FF;

// Searches `folder` for entries whose names match one of the ";"-separated `masks` ("*" any
// run, "?" any one character, "[...]" one of a set, letters ignoring case; a name without a dot
// is matched with "." appended, so "*." takes exactly the names without one) and whose
// attributes share a bit with `attributes` (a folder only when that holds kAttributeFolder).
// Appends the full paths taken to `list` when given and returns their total size (a folder
// counts 0). With `recursive`, every folder's contents are searched right after it, depth
// first; a folder reached a second time (through a symbolic link) is not searched again, nor
// is anything more than 64 folders deep. With `uniqueNames`, an entry whose name (ignoring
// case) is already the file name of a path in `list` is left out. Entries come in name order;
// a folder that does not exist or cannot be read adds nothing.
std::int64_t findFiles(const std::filesystem::path& folder, std::string_view masks,
                       std::uint32_t attributes, std::vector<std::filesystem::path>* list,
                       bool recursive, bool uniqueNames = false);

}  // namespace lettora::discovery
