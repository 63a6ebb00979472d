// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mime/message.h"
#include "progress.h"
#include "stores/byte_source.h"
#include "stores/mbox_scanner.h"
#include "stores/viewer_node.h"
#include "text/bytes.h"
#include "text/locale.h"

namespace lettora::stores {

// The entries of a mailbox file, the rule that separated them, the file they were read from
// and the lines of the information panel about damage met on the way.
struct MboxListing {
  std::vector<ViewerNode> nodes;
  MboxRule rule = MboxRule::Thunderbird;
  bool cancelled = false;  // the progress was cancelled before the end of the file
  FileIdentity file;
  std::vector<std::string> problems;
};

// What re-reading a message checks against: the listed file and how it was separated.
struct MboxListed {
  MboxRule rule = MboxRule::Thunderbird;
  FileIdentity file;
};

inline constexpr const char* kEntryUnreadable = "The entry could not be read: ";

// Reads a mailbox file in one pass and makes one node per message. With `evaluateAttachments`
// each message is parsed whole (attachments only counted) so that attachment parts mark it;
// otherwise only its header block is parsed. `message` is reused for every parse. `progress`
// hears of every message, in bytes of the file's size. Throws FileError when the file cannot
// be opened or read.
MboxListing loadMboxFile(const std::filesystem::path& fileName, bool evaluateAttachments,
                         const text::Locale& locale, mime::Message& message,
                         const Progress& progress = {});

// The node of one run, whose bytes are `text`; a message Thunderbird has expunged is marked
// deleted.
ViewerNode addMboxEntry(BytesView text, const MboxRun& run, const std::string& fileName,
                        bool evaluateAttachments, const text::Locale& locale,
                        mime::Message& message);

// The text of the message whose "From " line is at byte `offset` and whose node holds
// `size`, in the form asked for (MboxText: by default its lines from its own "From " line to
// its last line, each followed by CR LF). Reads
// only the message itself. Throws FileError when the file cannot be opened or read, and,
// given what was `listed`, "The entry could not be read: ..." when the file is no longer
// the one listed or no message begins at `offset`.
Bytes readMboxMessage(const std::filesystem::path& fileName, std::int64_t size,
                      std::uint64_t offset, const std::optional<MboxListed>& listed = {},
                      MboxText form = MboxText::LineList);

}  // namespace lettora::stores
