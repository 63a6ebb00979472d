// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mime/message.h"
#include "parallel/worker_pool.h"
#include "progress.h"
#include "stores/byte_source.h"
#include "stores/mbox_scanner.h"
#include "stores/viewer_node.h"
#include "text/bytes.h"
#include "text/locale.h"
#include "text/strings.h"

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
inline constexpr const char* kTextBeforeFirstSeparator =
    "The mailbox does not begin with a message separator: the text before the first one is "
    "listed as entry 1.";
inline constexpr const char* kFileShrank =
    "The file became shorter while it was read; the messages up to its new end are listed.";

// The runs of zero bytes a listing skipped, told on one problem line.
struct MboxZeroRuns {
  std::uint64_t count = 0;
  std::uint64_t bytes = 0;
  std::uint64_t first = 0;

  void add(std::uint64_t offset, std::uint64_t length) {
    if (count++ == 0) first = offset;
    bytes += length;
  }
  std::string problem() const {
    return "Zero bytes that hold no mail were skipped: " + std::to_string(bytes) + " bytes in " +
           text::countOf(count, "run", "runs") + ", the first at byte " + std::to_string(first) +
           ".";
  }
};

// Reads a mailbox file in one pass and makes one node per message. With `evaluateAttachments`
// each message is parsed whole (attachments only counted) so that attachment parts mark it;
// otherwise only its header block is parsed. `message` is reused for every parse. `progress`
// hears of every message in order, in bytes of the file's size. With more than one of
// `threads` a file larger than a run is cut into runs of whole messages that are parsed on
// that many threads, with the same listing as one pass gives. Throws FileError when the file
// cannot be opened or read.
MboxListing loadMboxFile(const std::filesystem::path& fileName, bool evaluateAttachments,
                         const text::Locale& locale, mime::Message& message,
                         const Progress& progress = {}, const parallel::Threads& threads = {});

// What listing keeps of one run found by the scan: the problem line of text before the first
// separator and the run's node.
void listMboxRun(const MboxRun& run, BytesView text, const std::string& fileName,
                 bool evaluateAttachments, const text::Locale& locale, mime::Message& message,
                 MboxListing& listing);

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
