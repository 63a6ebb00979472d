// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "text/bytes.h"

namespace lettora::stores {

// A text as a list of lines written back: split at CR LF, LF or CR, every line followed by
// CR LF. A line break at the very end makes no empty last line.
Bytes crLfLines(BytesView text);

// A message file as a line list loads it: a UTF-8 byte-order mark is dropped and UTF-16 text
// (by its byte-order mark) becomes UTF-8; other files are taken byte for byte. Throws
// FileError when the file cannot be read.
Bytes loadLineListFile(const std::filesystem::path& file);

}  // namespace lettora::stores
