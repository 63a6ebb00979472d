// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "stores/store.h"
#include "stores/viewer_node.h"

namespace lettora::view {

// The longest file name the file systems take, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// A subject fit for a file name: each of ! " % ' * . / : > ? \ | and every control character
// (C0, DEL and C1) becomes a blank; every other character stays.
std::string cleanFileName(std::string_view subject);

// `stem` followed by `suffix`, the stem shortened at a character boundary so that the whole
// fits kMaxFileNameBytes (a suffix that alone is too long is kept whole).
std::string fitFileName(std::string_view stem, std::string_view suffix);

// The base name of an entry in `folder` (which ends in "/"): the number shown in "#", "_" and
// the cleaned subject (Outlook Express: the subject its reader stored); for an EML file, the
// file's own name.
std::string saveBaseName(const stores::Store& store, const stores::ViewerNode& node,
                         const std::string& folder);
// The base name with its extension changed to `extension` (".eml", ".txt"), or that appended.
std::string changeFileExt(std::string_view baseName, std::string_view extension);

// The file an attachment named `name` of the entry with index `index` is written to: the name
// without its extension, "_", the index, the extension. A target that this save command wrote
// already gets " (2)", " (3)", ... before its extension, so that attachments of the same name
// never overwrite each other; a file that was there before the command is replaced.
class AttachmentTargets {
 public:
  explicit AttachmentTargets(std::string folder) : m_folder(std::move(folder)) {}

  std::string next(std::string_view name, std::int32_t index);

 private:
  std::string m_folder;
  std::set<std::string> m_written;
};

}  // namespace lettora::view
