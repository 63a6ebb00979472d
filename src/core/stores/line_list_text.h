// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "text/bytes.h"

namespace lettora::stores {

// A text as a list of lines written back: split at CR LF, LF or CR, every line followed by
// CR LF. A line break at the very end makes no empty last line.
Bytes crLfLines(BytesView text);

// The text of a message file's bytes: a UTF-8 byte-order mark is dropped and UTF-16 text (by
// its byte-order mark) becomes UTF-8, kept in `converted`; other files are taken byte for
// byte. Line breaks stay as they are.
BytesView messageFileText(BytesView content, Bytes& converted);

// A message file as a line list loads it: its text (messageFileText) with CR LF line breaks.
// Throws FileError when the file cannot be read.
Bytes loadLineListFile(const std::filesystem::path& file);

}  // namespace lettora::stores
