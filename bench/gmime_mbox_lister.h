// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "parse_tally.h"

namespace lettora::bench {

// What a message list keeps of one message, as GMime 3 gives it.
struct GmimeListEntry {
  std::int64_t offset = 0;  // of the message's "From " line
  std::string subject;      // decoded
  std::string from;         // the From addresses as display text
  std::string to;
  std::int64_t date = 0;  // Unix time; 0: none
  bool read = false;      // bit 0x1 of X-Mozilla-Status
  bool attachments = false;
};

// The peer of listing a mailbox: a GMimeParser in mbox format over a mapped stream of the file
// splits it at its "From " lines and parses each message; the list fields are read from each.
// With `countAttachments` the parts of every message are walked as well, and a part with a file
// name or one that is not text marks the message. Needs g_mime_init() first; throws
// std::runtime_error when the file cannot be opened.
std::vector<GmimeListEntry> gmimeListMailbox(const std::filesystem::path& file,
                                             bool countAttachments);

// The peer of the filter by body: GMime splits the mailbox as gmimeListMailbox does and
// decodes every message whole (decodeMessage). Needs g_mime_init() first.
ParseTally gmimeDecodeMailbox(const std::filesystem::path& file);

// The peer of re-reading one message: GMime parses the message whose "From " line is at
// `offset` and nothing after it.
GmimeListEntry gmimeReadMessageAt(const std::filesystem::path& file, std::int64_t offset);

}  // namespace lettora::bench
