// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "stores/mbox_window.h"
#include "text/bytes.h"

namespace lettora::stores {

// How a mailbox separates its messages.
enum class MboxRule {
  // A "From " line followed by one of the lines Thunderbird writes after it ("X-Mozilla-",
  // "X-Account-Key: ", "X-UIDL: ").
  Thunderbird,
  // Mailboxes of other programs: a "From " line that is the first line or follows an empty
  // line, followed by a header line.
  Classic,
};

// The classic rule for a file whose first line begins "From " and whose second line is no
// Thunderbird marker, or whose first line names a sender and a date (isEnvelopeFromLine); the
// Thunderbird rule for every other file.
MboxRule mboxRuleOf(BytesView data);

// The lines of one message as the scan collected them: its "From " line and every line up to
// and including the next message's "From " line (the separator is only recognised at its
// second line); the last run ends at the end of the data. Text before the first separator
// (a message whose separator was damaged, or other bytes) is a run of its own that begins at
// the first line.
struct MboxRun {
  std::uint64_t offset = 0;  // byte offset of the message's "From " line
  std::uint64_t length = 0;  // bytes of the run, line breaks included
  std::int64_t line = 0;     // 1-based line number of the "From " line
  std::int64_t size = 0;     // characters in the lines of the run, line breaks not counted
  std::int64_t index = 0;    // number of the message in the data, from 0
  bool beforeFirstSeparator = false;  // the text before the first separator
  bool afterZeroRun = false;          // the text after a run of zero bytes that was skipped
};

// A run of at least this many zero bytes at the start of a line is no mail: what a crash or a
// failed compaction leaves in a file. It ends the message before it and is skipped.
inline constexpr std::size_t kMboxZeroRun = 1 << 20;

// Called with each run and its bytes; the bytes are valid only during the call.
using MboxRunHandler = std::function<void(const MboxRun& run, BytesView text)>;
// Called with the offset and length of each run of zero bytes the scan skips.
using MboxZeroRunHandler = std::function<void(std::uint64_t offset, std::uint64_t length)>;

// Whether the line `from` and the line `next` after it start a message under `rule`;
// `firstOrAfterEmptyLine` tells whether `from` is the first line or follows an empty line.
bool startsMboxMessage(MboxRule rule, bool firstOrAfterEmptyLine, BytesView from, BytesView next);

// Goes through the data once and calls `onRun` for each message in order. Text before the
// first separator, or after a skipped run of zeros, is a run only when it holds more than
// blanks and line breaks. A run of at least `zeroRun` zero bytes at the start of a line goes
// to `onZeroRun` instead, so the window never has to hold it.
void scanMbox(MboxWindow& window, MboxRule rule, const MboxRunHandler& onRun,
              const MboxZeroRunHandler& onZeroRun = {}, std::size_t zeroRun = kMboxZeroRun);
void scanMbox(BytesView data, MboxRule rule, const MboxRunHandler& onRun,
              const MboxZeroRunHandler& onZeroRun = {}, std::size_t zeroRun = kMboxZeroRun);

// The two forms in which a message is taken out of a mailbox.
enum class MboxText {
  // As a line list holds it: its lines from its own "From " line to its last line, each
  // followed by CR LF.
  LineList,
  // The message as it was before the mailbox took it in (mboxStoredMessage): without its
  // "From " line, its line breaks as stored.
  Stored,
};

// Where a message begins: the offset of its "From " line and the end of the line after it.
struct MboxSeparator {
  std::uint64_t offset = 0;
  std::uint64_t end = 0;
};

// The first message under `rule` whose "From " line begins at or after byte `from` of
// `source`, exactly where a scan of the whole source would find it, so that the source can be
// cut there into runs that are scanned apart. Reads only from just before `from` to the
// separator; nothing when none follows.
std::optional<MboxSeparator> findMboxSeparator(const ByteSource& source, MboxRule rule,
                                               std::uint64_t from);

// The text of the message whose "From " line is at byte `offset` of `data` and whose node holds
// `size`, in the form asked for. Lines are collected until their lengths reach `size`; the next
// message's "From " line that ends every run but the last is left out.
Bytes mboxMessageText(BytesView data, MboxRule rule, std::int64_t size, std::uint64_t offset,
                      MboxText form = MboxText::LineList);
// The same where `data` may be only the first part of the data (`dataEnds` false): nothing
// when it ends before the message can be told whole.
std::optional<Bytes> mboxMessageTextIn(BytesView data, bool dataEnds, MboxRule rule,
                                       std::int64_t size, std::uint64_t offset,
                                       MboxText form = MboxText::LineList);

}  // namespace lettora::stores
