// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "text/bytes.h"

namespace lettora::stores {

// The raw text of one message as a message window receives it.
struct RawMessage {
  Bytes text;
  std::string sourceLine;  // what the window shows below the source
  std::uint64_t size = 0;  // the stored size in bytes
};

// The text of one message file (messageFileText: a byte-order mark dropped, UTF-16 made UTF-8)
// as its list entry and a message window opened on the file read it, so that both show the
// fields the entry's source shows. Throws lettora::Error "Cannot load message from file %s"
// for a missing file, FileError for one that is no regular file or cannot be read.
Bytes loadMessageFile(const std::filesystem::path& file);

// What loadMessageFileHeader reads first; a header block that is longer is read on in pieces
// that double each time.
inline constexpr std::size_t kMessageFileHeaderRead = 16 * 1024;

// The header block of a message file up to and including its first empty line, as
// loadMessageFile would give it, read in pieces from the start of the file: a list that shows
// only header fields need not read the bodies. A file without an empty line is read whole, so
// is one whose text is converted (UTF-16). Throws as loadMessageFile does.
Bytes loadMessageFileHeader(const std::filesystem::path& file,
                            std::size_t firstRead = kMessageFileHeaderRead);

// A single .eml file: its text (loadMessageFile), its full path as the source line, its size
// on disk. Throws as loadMessageFile does.
RawMessage readMessageFile(const std::filesystem::path& file);

}  // namespace lettora::stores
