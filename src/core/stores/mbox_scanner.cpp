// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbox_scanner.h"

#include <vector>

#include "stores/mbox_lines.h"

namespace lettora::stores {

MboxRule mboxRuleOf(BytesView data) {
  if (data.empty()) return MboxRule::Thunderbird;
  const MboxLine first = mboxLineAt(data, 0);
  if (!isMboxFromLine(first.in(data))) return MboxRule::Thunderbird;
  const BytesView second =
      first.next < data.size() ? mboxLineAt(data, first.next).in(data) : BytesView{};
  return isThunderbirdMarker(second) ? MboxRule::Thunderbird : MboxRule::Classic;
}

bool startsMboxMessage(MboxRule rule, BytesView beforeFrom, bool isFirstLine, BytesView from,
                       BytesView next) {
  if (!isMboxFromLine(from)) return false;
  if (rule == MboxRule::Thunderbird) return isThunderbirdMarker(next);
  return (isFirstLine || beforeFrom.empty()) && isHeaderFieldLine(next);
}

void scanMbox(BytesView data, MboxRule rule, const std::function<void(const MboxRun&)>& onRun) {
  MboxRun run;
  bool inRun = false;
  MboxLine before{};  // the line before `prev`
  MboxLine prev{};
  std::int64_t line = 0;
  std::int64_t count = 0;
  bool prevIsFrom = false;
  for (std::size_t at = 0; at < data.size();) {
    const MboxLine cur = mboxLineAt(data, at);
    ++line;
    // Only a "From " line can start a message, so the dearer tests run rarely.
    if (prevIsFrom &&
        startsMboxMessage(rule, before.in(data), line == 2, prev.in(data), cur.in(data))) {
      if (inRun) {
        run.length = prev.next - run.offset;
        onRun(run);
        ++count;
      }
      inRun = true;
      run.offset = prev.begin;
      run.line = line - 1;
      run.size = static_cast<std::int64_t>(prev.length + cur.length);
      run.index = count;
    } else if (inRun) {
      run.size += static_cast<std::int64_t>(cur.length);
    }
    prevIsFrom = isMboxFromLine(cur.in(data));
    before = prev;
    prev = cur;
    at = cur.next;
  }
  if (inRun) {
    run.length = data.size() - run.offset;
    onRun(run);
  }
}

Bytes mboxMessageText(BytesView data, MboxRule rule, std::int64_t size, std::uint64_t offset) {
  if (offset >= data.size()) return {};
  // Collect the "From " line unconditionally, then lines until their lengths reach `size`.
  std::vector<MboxLine> lines{mboxLineAt(data, offset)};
  std::int64_t total = static_cast<std::int64_t>(lines.back().length);
  while (total < size && lines.back().next < data.size()) {
    lines.push_back(mboxLineAt(data, lines.back().next));
    total += static_cast<std::int64_t>(lines.back().length);
  }
  // Every run but the last ends with the next message's "From " line; it is not part of this
  // message.
  const MboxLine& last = lines.back();
  if (last.next < data.size() && lines.size() > 1) {
    const BytesView before = lines[lines.size() - 2].in(data);
    if (startsMboxMessage(rule, before, false, last.in(data), mboxLineAt(data, last.next).in(data)))
      lines.pop_back();
  }
  Bytes text;
  std::size_t length = 0;
  for (const MboxLine& line : lines) length += line.length + 2;
  text.reserve(length);
  for (const MboxLine& line : lines) {
    text += line.in(data);
    text += "\r\n";
  }
  return text;
}

}  // namespace lettora::stores
