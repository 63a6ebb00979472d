// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "mime/message.h"
#include "parallel/worker_pool.h"
#include "progress.h"
#include "stores/viewer_node.h"
#include "text/locale.h"

namespace lettora::stores {

// The message files of a folder (not of its sub-folders): the entries whose names end in
// ".eml", ignoring case, or when there is none, those ending in ".imap". Sorted by name,
// ignoring case, so that the list does not depend on how the file system orders a folder.
std::vector<std::filesystem::path> emlFolderFiles(const std::filesystem::path& folder);

// The entries of an EML folder and one "%s: %s" line (file name, reason) per file that could
// not be listed.
struct EmlFolderListing {
  std::vector<ViewerNode> nodes;
  std::vector<std::string> problems;
  bool cancelled = false;  // the progress was cancelled before the last file
};

// Parses every file of the folder once: with `evaluateAttachments` whole (attachments only
// counted), otherwise its header block only. A file that fails gets a problem line and no
// node, leaving a gap in the indexes. `message` is reused for every parse (of the first
// thread, when the files are parsed on `threads` threads). `progress` hears of every file, in
// order.
EmlFolderListing loadEmlFolder(const std::filesystem::path& folder, bool evaluateAttachments,
                               const text::Locale& locale, mime::Message& message,
                               const Progress& progress = {},
                               const parallel::Threads& threads = {});

}  // namespace lettora::stores
