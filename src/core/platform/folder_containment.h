// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace lettora::platform {

// Whether `path` is `folder` or lies below it, links resolved. Folders are compared by their
// identity on disk, so another spelling of the same folder (through a link, a bind mount, "..")
// is found too. A `path` that does not exist yet is judged by its existing ancestors; a `folder`
// that does not exist contains nothing.
bool isWithinFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace lettora::platform
