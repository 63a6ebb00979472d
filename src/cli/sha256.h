// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace lettora::cli {

// The SHA-256 digest of a file's content in lower-case hexadecimal, read in blocks. Throws
// lettora::Error when the file cannot be read.
std::string sha256OfFile(const std::filesystem::path& file);

}  // namespace lettora::cli
