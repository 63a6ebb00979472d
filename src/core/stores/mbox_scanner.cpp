// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbox_scanner.h"

#include <cstring>
#include <vector>

#include "stores/mbox_lines.h"
#include "text/lines.h"

namespace lettora::stores {

MboxRule mboxRuleOf(BytesView data) {
  if (data.empty()) return MboxRule::Thunderbird;
  const text::LfLine first = text::lfLineAt(data, 0);
  if (!isMboxFromLine(first.in(data))) return MboxRule::Thunderbird;
  const BytesView second =
      first.next < data.size() ? text::lfLineAt(data, first.next).in(data) : BytesView{};
  return isThunderbirdMarker(second) ? MboxRule::Thunderbird : MboxRule::Classic;
}

bool startsMboxMessage(MboxRule rule, bool firstOrAfterEmptyLine, BytesView from, BytesView next) {
  if (!isMboxFromLine(from)) return false;
  if (rule == MboxRule::Thunderbird) return isThunderbirdMarker(next);
  return firstOrAfterEmptyLine && isHeaderFieldLine(next);
}

namespace {

// Whether the line that begins at `lineStart` is the first line or follows an empty line.
bool firstOrAfterEmptyLine(BytesView data, std::size_t lineStart) {
  if (lineStart <= 1) return true;  // the first line, or the second after an empty first one
  // data[lineStart - 1] is the LF that ends the line before; that line is empty when nothing
  // or a lone CR stands between it and the line break before it.
  const char last = data[lineStart - 2];
  return last == '\n' || (last == '\r' && (lineStart == 2 || data[lineStart - 3] == '\n'));
}

// The start of the next line at or after the line start `from` that begins with "From "
// (`from` itself only when `checkFirst`), or the end of the data. Adds the bytes of the line
// breaks it passes to `breakBytes` and their number to `lines`. This loop is all the scan does
// for most lines, so it does no more than find the line ends.
std::size_t nextFromLine(BytesView data, std::size_t from, bool checkFirst, std::int64_t& lines,
                         std::int64_t& breakBytes) {
  // Also keeps the null pointer of an empty file out of memchr.
  if (from >= data.size()) return data.size();
  const char* const begin = data.data();
  const char* const end = begin + data.size();
  const char* line = begin + from;
  if (checkFirst && isMboxFromLine(BytesView(line, static_cast<std::size_t>(end - line))))
    return from;
  while (const auto* lf = static_cast<const char*>(
             std::memchr(line, '\n', static_cast<std::size_t>(end - line)))) {
    ++lines;
    breakBytes += lf > line && lf[-1] == '\r' ? 2 : 1;
    line = lf + 1;
    if (end - line >= 5 && std::memcmp(line, "From ", 5) == 0)
      return static_cast<std::size_t>(line - begin);
  }
  return data.size();
}

}  // namespace

void scanMbox(BytesView data, MboxRule rule, const std::function<void(const MboxRun&)>& onRun) {
  MboxRun run;
  bool inRun = false;
  std::int64_t count = 0;
  std::int64_t line = 1;  // the number of the line at `at`
  std::size_t at = 0;
  bool checkFirst = true;
  while (true) {
    std::int64_t lines = 0;
    std::int64_t breakBytes = 0;
    const std::size_t from = nextFromLine(data, at, checkFirst, lines, breakBytes);
    if (inRun) run.size += static_cast<std::int64_t>(from - at) - breakBytes;
    line += lines;
    if (from >= data.size()) break;
    // A "From " line: a separator when the line after it is the right one. The separator is
    // recognised at its second line, so the "From " line still belongs to the run before.
    const text::LfLine fromLine = text::lfLineAt(data, from);
    if (fromLine.next < data.size()) {
      const text::LfLine next = text::lfLineAt(data, fromLine.next);
      if (startsMboxMessage(rule, firstOrAfterEmptyLine(data, from), fromLine.in(data),
                            next.in(data))) {
        if (inRun) {
          run.size += static_cast<std::int64_t>(fromLine.length);
          run.length = fromLine.next - run.offset;
          onRun(run);
          ++count;
        }
        inRun = true;
        run.offset = from;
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
    at = from;
    checkFirst = false;
  }
  if (inRun) {
    run.length = data.size() - run.offset;
    onRun(run);
  }
}

Bytes mboxMessageText(BytesView data, MboxRule rule, std::int64_t size, std::uint64_t offset) {
  if (offset >= data.size()) return {};
  // Collect the "From " line unconditionally, then lines until their lengths reach `size`.
  std::vector<text::LfLine> lines{text::lfLineAt(data, offset)};
  std::int64_t total = static_cast<std::int64_t>(lines.back().length);
  while (total < size && lines.back().next < data.size()) {
    lines.push_back(text::lfLineAt(data, lines.back().next));
    total += static_cast<std::int64_t>(lines.back().length);
  }
  // Every run but the last ends with the next message's "From " line; it is not part of this
  // message.
  const text::LfLine& last = lines.back();
  if (last.next < data.size() && lines.size() > 1 &&
      startsMboxMessage(rule, lines[lines.size() - 2].length == 0, last.in(data),
                        text::lfLineAt(data, last.next).in(data))) {
    lines.pop_back();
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

}  // namespace lettora::stores
