// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbox_scanner.h"

#include <cstring>
#include <vector>

#include "stores/mbox_line_blocks.h"
#include "stores/mbox_lines.h"
#include "stores/mbox_stored_message.h"
#include "text/lines.h"

namespace lettora::stores {
namespace {

// What a search for a separator reads at a time: a few messages.
constexpr std::size_t kSeparatorSearchPiece = 64 * 1024;

}  // namespace

MboxRule mboxRuleOf(BytesView data) {
  if (data.empty()) return MboxRule::Thunderbird;
  const text::LfLine first = text::lfLineAt(data, 0);
  if (!isMboxFromLine(first.in(data))) return MboxRule::Thunderbird;
  const BytesView second =
      first.next < data.size() ? text::lfLineAt(data, first.next).in(data) : BytesView{};
  // A message that another program wrote with its sender on the separator line may still
  // carry the account and UIDL fields Thunderbird gave it: the mailbox is not Thunderbird's.
  return isThunderbirdMarker(second) && !isEnvelopeFromLine(first.in(data)) ? MboxRule::Thunderbird
                                                                             : MboxRule::Classic;
}

bool startsMboxMessage(MboxRule rule, bool firstOrAfterEmptyLine, BytesView from, BytesView next) {
  if (!isMboxFromLine(from)) return false;
  if (rule == MboxRule::Thunderbird) return isThunderbirdMarker(next);
  return firstOrAfterEmptyLine && isHeaderFieldLine(next);
}

namespace {

// Whether the line ends with its line break, rather than with the end of the bytes at hand.
bool endsWithBreak(const text::LfLine& line) {
  return line.breakLength() != 0;
}

// Whether the line that begins at `lineStart` is the first line or follows an empty line;
// `base` is the offset in the data of data[0].
bool firstOrAfterEmptyLine(BytesView data, std::uint64_t base, std::size_t lineStart) {
  // The first line, or the second after an empty first one.
  if (base + lineStart <= 1) return true;
  if (lineStart < 2) return false;  // the window keeps the bytes before every line it asks about
  // data[lineStart - 1] is the LF that ends the line before; that line is empty when nothing
  // or a lone CR stands between it and the line break before it.
  const char last = data[lineStart - 2];
  if (last == '\n') return true;
  if (last != '\r') return false;
  return base + lineStart == 2 || (lineStart >= 3 && data[lineStart - 3] == '\n');
}

bool holdsText(BytesView bytes) {
  return bytes.find_first_not_of(" \t\r\n") != BytesView::npos;
}

// Whether a line that begins at `line` needs a closer look: a possible separator, or zero
// bytes that may be no mail at all.
bool needsALook(const char* line, const char* end) {
  return line < end && (*line == '\0' || (end - line >= 5 && std::memcmp(line, "From ", 5) == 0));
}

// The start of the next line at or after the line start `from` that needsALook (`from` itself
// only when `checkFirst`), or npos when none begins before the last line of the data, whose
// start goes to `lastLine`. Adds the bytes of the line breaks it passes to
// `breakBytes` and their number to `lines`. This loop is all the scan does for most lines, so
// it passes whole blocks without a line that needs a look at once, and splits lines only in
// the blocks that have one.
std::size_t nextFromLine(BytesView data, std::size_t from, bool checkFirst, std::int64_t& lines,
                         std::int64_t& breakBytes, std::size_t& lastLine) {
  lastLine = from;
  // Also keeps the null pointer of an empty window out of memchr.
  if (from >= data.size()) return BytesView::npos;
  const char* const begin = data.data();
  const char* const end = begin + data.size();
  const char* line = begin + from;  // the start of the line the search is in
  if (checkFirst && needsALook(line, end)) return from;
  const char* search = line;  // where the next line break is searched from
  // Lines are split one by one up to here; from the first line start past it, blocks are passed.
  const char* splitUntil = line;
  PassedLineBreaks passed;
  const auto count = [&] {
    lines += passed.lines;
    breakBytes += passed.breakBytes;
  };
  while (const auto* lf = static_cast<const char*>(
             std::memchr(search, '\n', static_cast<std::size_t>(end - search)))) {
    ++passed.lines;
    passed.breakBytes += lf > begin && lf[-1] == '\r' ? 2 : 1;
    line = lf + 1;
    search = line;
    if (needsALook(line, end)) {
      count();
      return static_cast<std::size_t>(line - begin);
    }
    // The blocks begin after the line's first byte, which has had its look; an empty line
    // is passed by the next search.
    if (line >= splitUntil && line < end && *line != '\n') {
      const std::size_t passedBytes = passPlainLineBlocks(line + 1, end, passed);
      splitUntil = line + 1 + passedBytes + kMboxLineBlock;
      if (passedBytes == 0) continue;
      search = line + 1 + passedBytes;
      // The blocks end where a line may begin that needs a look.
      if (search[-1] == '\n') {
        line = search;
        if (needsALook(line, end)) {
          count();
          return static_cast<std::size_t>(line - begin);
        }
      }
    }
  }
  count();
  // The blocks passed may hold the start of the last line.
  if (search != line) {
    const auto* lf = static_cast<const char*>(
        memrchr(line, '\n', static_cast<std::size_t>(search - line)));
    if (lf != nullptr) line = lf + 1;
  }
  lastLine = static_cast<std::size_t>(line - begin);
  return BytesView::npos;
}

// Whether the line at `begin` and the one after it are whole in `data`.
bool twoLinesWhole(BytesView data, std::size_t begin) {
  if (begin >= data.size()) return false;
  const text::LfLine first = text::lfLineAt(data, begin);
  return endsWithBreak(first) && first.next < data.size() &&
         endsWithBreak(text::lfLineAt(data, first.next));
}

}  // namespace

void scanMbox(MboxWindow& window, MboxRule rule, const MboxRunHandler& onRun,
              const MboxZeroRunHandler& onZeroRun, std::size_t zeroRun) {
  // The scan starts in the run of the text before the first separator.
  MboxRun run;
  run.line = 1;
  run.beforeFirstSeparator = true;
  std::int64_t count = 0;
  std::int64_t line = 1;  // the number of the line at `at`
  std::size_t at = 0;     // in the window
  bool checkFirst = true;
  // Where the last skipped run of zeros ended: a line that begins there counts as a first line.
  std::uint64_t afterZeros = 0;
  BytesView data = window.bytes();
  // The window keeps the current run, so that it can be handed on whole.
  const auto readOn = [&] {
    const std::uint64_t before = window.base();
    const bool more = window.advance(static_cast<std::size_t>(run.offset - before));
    at -= static_cast<std::size_t>(window.base() - before);
    data = window.bytes();
    return more;
  };
  // `ownEnd`: where the lines of the run end that are not the next separator's.
  const auto emit = [&](std::uint64_t ownEnd, std::uint64_t end) {
    run.length = end - run.offset;
    const BytesView text = data.substr(static_cast<std::size_t>(run.offset - window.base()),
                                       static_cast<std::size_t>(run.length));
    if ((run.beforeFirstSeparator || run.afterZeroRun) &&
        !holdsText(text.substr(0, ownEnd - run.offset)))
      return;
    onRun(run, text);
    ++count;
  };
  // Whether a run of zero bytes long enough to be skipped begins at `at`; reads on until
  // enough of it is in the window to tell.
  const auto atZeroRun = [&] {
    while (at < data.size() && data[at] == '\0') {
      const std::size_t end = data.find_first_not_of('\0', at);
      if (end != BytesView::npos) return end - at >= zeroRun;
      if (data.size() - at >= zeroRun) return true;
      if (!readOn()) return false;
    }
    return false;
  };
  // Ends the run before the zeros at `at`, passes over them without keeping them, and starts
  // a run after them.
  const auto skipZeroRun = [&] {
    const std::uint64_t start = window.base() + at;
    emit(start, start);
    std::size_t end = BytesView::npos;
    while ((end = data.find_first_not_of('\0', at)) == BytesView::npos) {
      at = data.size();
      run.offset = window.base() + at;  // the window keeps nothing of the zeros
      if (!readOn()) break;
    }
    if (end != BytesView::npos) at = end;
    if (onZeroRun) onZeroRun(start, window.base() + at - start);
    run = MboxRun{};
    run.offset = window.base() + at;
    run.line = line;
    run.index = count;
    run.afterZeroRun = true;
    afterZeros = run.offset;
  };
  while (true) {
    std::int64_t lines = 0;
    std::int64_t breakBytes = 0;
    std::size_t lastLine = at;
    const std::size_t from = nextFromLine(data, at, checkFirst, lines, breakBytes, lastLine);
    line += lines;
    if (from == BytesView::npos) {
      run.size += static_cast<std::int64_t>(lastLine - at) - breakBytes;
      at = lastLine;
      checkFirst = true;
      if (readOn()) continue;
      run.size += static_cast<std::int64_t>(data.size() - at);  // a last line without break
      break;
    }
    run.size += static_cast<std::int64_t>(from - at) - breakBytes;
    at = from;
    if (data[at] == '\0') {
      if (atZeroRun()) {
        skipZeroRun();
      } else {
        checkFirst = false;  // zeros that are part of the message
      }
      continue;
    }
    // A "From " line: a separator when the line after it is the right one, so both must be
    // whole to tell. The separator is recognised at its second line, so the "From " line
    // still belongs to the run before.
    while (!twoLinesWhole(data, at) && readOn()) {
    }
    const text::LfLine fromLine = text::lfLineAt(data, at);
    if (fromLine.next < data.size()) {
      const text::LfLine next = text::lfLineAt(data, fromLine.next);
      const bool first =
          firstOrAfterEmptyLine(data, window.base(), at) || window.base() + at == afterZeros;
      if (startsMboxMessage(rule, first, fromLine.in(data), next.in(data))) {
        run.size += static_cast<std::int64_t>(fromLine.length);
        emit(window.base() + at, window.base() + fromLine.next);
        run = MboxRun{};
        run.offset = window.base() + at;
        run.line = line;
        run.size = static_cast<std::int64_t>(fromLine.length + next.length);
        run.index = count;
        // Neither a marker nor a header line begins with "From ", so both lines are passed.
        at = next.next;
        line += 2;
        checkFirst = true;
        continue;
      }
    }
    // An ordinary line of the message: counted with the lines after it.
    checkFirst = false;
  }
  emit(window.base() + data.size(), window.base() + data.size());
}

void scanMbox(BytesView data, MboxRule rule, const MboxRunHandler& onRun,
              const MboxZeroRunHandler& onZeroRun, std::size_t zeroRun) {
  WholeMbox window(data);
  scanMbox(window, rule, onRun, onZeroRun, zeroRun);
}

std::optional<MboxSeparator> findMboxSeparator(const ByteSource& source, MboxRule rule,
                                               std::uint64_t from) {
  if (from >= source.size()) return std::nullopt;
  // The three bytes before the first line looked at tell whether it follows an empty line.
  const std::uint64_t base = from < 3 ? 0 : from - 3;
  const SliceSource rest(source, base, source.size() - base);
  FileMboxWindow window(rest, kSeparatorSearchPiece);
  window.advance(0);
  BytesView data = window.bytes();
  // `at`: a line start when `atLineStart`, else where the line break before the next one is
  // searched from.
  std::size_t at = static_cast<std::size_t>(from == 0 ? 0 : from - 1 - base);
  bool atLineStart = from == 0;
  const auto readOn = [&] {
    const std::uint64_t before = window.base();
    const bool more = window.advance(at >= 3 ? at - 3 : 0);
    at -= static_cast<std::size_t>(window.base() - before);
    data = window.bytes();
    return more;
  };
  while (true) {
    if (!atLineStart) {
      const void* lf = at < data.size() ? std::memchr(data.data() + at, '\n', data.size() - at)
                                        : nullptr;
      if (lf == nullptr) {
        at = data.size();
        if (!readOn()) return std::nullopt;
        continue;
      }
      at = static_cast<std::size_t>(static_cast<const char*>(lf) - data.data()) + 1;
      atLineStart = true;
    }
    // Only a line that the scan would look at can begin a message.
    std::int64_t lines = 0;
    std::int64_t breakBytes = 0;
    std::size_t lastLine = at;
    const std::size_t look = nextFromLine(data, at, true, lines, breakBytes, lastLine);
    if (look == BytesView::npos) {
      at = lastLine;
      if (!readOn()) return std::nullopt;
      continue;
    }
    at = look;
    if (data[at] == '\0') {
      atLineStart = false;
      continue;
    }
    while (!twoLinesWhole(data, at) && readOn()) {
    }
    if (at >= data.size()) return std::nullopt;
    const text::LfLine fromLine = text::lfLineAt(data, at);
    if (isMboxFromLine(fromLine.in(data)) && fromLine.next < data.size()) {
      const text::LfLine next = text::lfLineAt(data, fromLine.next);
      const std::uint64_t dataStart = base + window.base();
      if (startsMboxMessage(rule, firstOrAfterEmptyLine(data, dataStart, at), fromLine.in(data),
                            next.in(data))) {
        return MboxSeparator{dataStart + at, dataStart + next.next};
      }
    }
    atLineStart = false;
  }
}

std::optional<Bytes> mboxMessageTextIn(BytesView data, bool dataEnds, MboxRule rule,
                                       std::int64_t size, std::uint64_t offset, MboxText form) {
  if (offset >= data.size()) return dataEnds ? std::optional<Bytes>(Bytes()) : std::nullopt;
  // Every line taken must be whole, and the line after the last one must be there to tell
  // whether it is the next message's separator.
  const auto whole = [&](const text::LfLine& line) { return dataEnds || endsWithBreak(line); };
  // Collect the "From " line unconditionally, then lines until their lengths reach `size`.
  std::vector<text::LfLine> lines{text::lfLineAt(data, offset)};
  if (!whole(lines.back())) return std::nullopt;
  std::int64_t total = static_cast<std::int64_t>(lines.back().length);
  while (total < size && lines.back().next < data.size()) {
    lines.push_back(text::lfLineAt(data, lines.back().next));
    if (!whole(lines.back())) return std::nullopt;
    total += static_cast<std::int64_t>(lines.back().length);
  }
  const text::LfLine& last = lines.back();
  // Short of `size`, more lines are needed; a last "From " line is the next message's only
  // when the line after it says so, so that line must be whole too.
  if (!dataEnds && (total < size || (isMboxFromLine(last.in(data)) &&
                                     (last.next >= data.size() ||
                                      !endsWithBreak(text::lfLineAt(data, last.next))))))
    return std::nullopt;
  // Every run but the last ends with the next message's "From " line; it is not part of this
  // message.
  const bool endsAtSeparator =
      last.next < data.size() && lines.size() > 1 &&
      startsMboxMessage(rule, lines[lines.size() - 2].length == 0, last.in(data),
                        text::lfLineAt(data, last.next).in(data));
  if (endsAtSeparator) lines.pop_back();
  if (form == MboxText::Stored) {
    // Empty lines at the end of the last message add nothing to its size, but they are part
    // of it as stored.
    if (!endsAtSeparator) {
      while (lines.back().next < data.size()) {
        const text::LfLine next = text::lfLineAt(data, lines.back().next);
        if (next.length != 0) break;
        lines.push_back(next);
      }
      if (!dataEnds && lines.back().next >= data.size()) return std::nullopt;
    }
    // Text before the first separator has no "From " line of its own.
    const text::LfLine& first = lines.front();
    const std::size_t begin = isMboxFromLine(first.in(data)) ? first.next : first.begin;
    return mboxStoredMessage(data.substr(begin, lines.back().next - begin));
  }
  Bytes text;
  std::size_t length = 0;
  for (const text::LfLine& line : lines) length += line.length + 2;
  text.reserve(length);
  for (const text::LfLine& line : lines) {
    text += line.in(data);
    text += "\r\n";
  }
  return text;
}

Bytes mboxMessageText(BytesView data, MboxRule rule, std::int64_t size, std::uint64_t offset,
                      MboxText form) {
  return *mboxMessageTextIn(data, true, rule, size, offset, form);
}

}  // namespace lettora::stores
