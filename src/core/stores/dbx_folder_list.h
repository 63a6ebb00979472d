// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "stores/byte_source.h"
#include "text/encoding.h"

namespace lettora::stores {

// A folder as an Outlook Express 5/6 store's folder list (Folders.dbx) records it: the names
// the user sees, which the user may have changed since the folder's file was made.
struct DbxFolder {
  std::uint32_t id = 0;
  std::uint32_t parentId = 0;  // 0xFFFFFFFF for the root
  std::string name;
  std::string fileName;  // the folder's message database; empty when it has none
};

// The folder records of a folder list, in index order. The folder list is built as a message
// database is (the same header, index tree and attribute records), with another class
// identifier and a folder record in place of each message record. The fields read:
//   0x80 / 0x00  the folder's number (direct, or a 32-bit number in the data area)
//   0x81 / 0x01  its parent's number; 0xFFFFFFFF for the store's root
//   0x02         its name, an 8-bit string in the legacy code page
//   0x03         the file name of its message database, present once the file exists
// Other fields (the account of a news or IMAP folder, counts, flags) are passed over.
// Throws FileError when the file cannot be read and OeReaderError when it is no folder list.
std::vector<DbxFolder> readDbxFolderList(
    const std::filesystem::path& file,
    const text::TextEncoding& legacyEncoding = text::encodingForCodePage(1252));
// The same for a folder list held by any source.
std::vector<DbxFolder> readDbxFolderList(
    const ByteSource& content,
    const text::TextEncoding& legacyEncoding = text::encodingForCodePage(1252));

}  // namespace lettora::stores
