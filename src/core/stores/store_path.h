// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "stores/store_kind.h"

namespace lettora::stores {

// What a path given to the program opens as.
enum class PathKind {
  None = -1,           // nothing: a file of another type
  OutlookExpress = 0,  // a .dbx or .mbx store
  EmlFolder = 1,       // a folder of .eml files
  Mbox = 2,            // a mailbox file
  EmlFile = 3,         // a single message file
};

// Classifies by the extension (the part of the file name from its last ".", compared
// ignoring case) and by what the path names, in this order: ".dbx" or ".mbx" -> Outlook
// Express; ".eml" -> single message; an existing folder -> EML folder; no extension or
// ".mbox" -> mailbox; anything else -> None.
PathKind classifyPath(const std::filesystem::path& path);

// The kind of the entries a store window lists for a path kind; none for a single message
// file and for None.
std::optional<StoreKind> storeKindOf(PathKind kind);

// "oe", "folder", "mbox", "eml" -> the kind; nothing for any other name.
std::optional<PathKind> pathKindFromName(std::string_view name);

// Throws lettora::Error "File %s does not exist." unless the path names what its kind needs:
// a folder for an EML folder, a regular file for the others (FileError "\"%s\" is a
// directory." or "\"%s\" is not a regular file." when something else is there).
void requireExistingPath(const std::filesystem::path& path, PathKind kind);

}  // namespace lettora::stores
