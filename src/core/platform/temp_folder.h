// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace lettora::platform {

// The folder of this process for attachment files: created on first use below the user's
// temporary folder with mkdtemp (mode 0700), removed with its content when the process ends.
const std::filesystem::path& privateTempFolder();

// A new empty file in the private folder, created exclusively (mode 0600). Throws
// lettora::Error when the file cannot be created.
std::filesystem::path createPrivateTempFile();

}  // namespace lettora::platform
