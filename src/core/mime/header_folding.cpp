// SPDX-License-Identifier: GPL-3.0-or-later
// Wrapping a header field into continuation lines for writing.
#include "mime/encoded_words.h"

namespace lettora::mime {
namespace {

bool isBreakCharacter(char c) { return c == ' ' || c == '\t' || c == ','; }
bool isSkippedAfterBreak(char c) { return isBreakCharacter(c) || c == '\r' || c == '\n'; }

// A line break the text already holds: CR LF, then optional spaces or tabs.
bool isExistingBreak(BytesView line, std::size_t i) {
  return line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n';
}

}  // namespace

Bytes foldHeaderLine(BytesView line, std::size_t foldLength) {
  Bytes out;
  std::size_t lineBegin = 0;                 // start of the current output line in `line`
  std::size_t lastBreak = BytesView::npos;   // position just after the last break point
  std::size_t indent = 0;                    // 1 on continuation lines (the leading space)
  bool inQuotes = false;

  // Ends the current output line at `end` and starts a continuation line at the next text.
  const auto breakAt = [&](std::size_t end) {
    out.append(line.substr(lineBegin, end - lineBegin));
    std::size_t next = end;
    while (next < line.size() && isSkippedAfterBreak(line[next])) ++next;
    if (next < line.size()) out += "\r\n ";
    lineBegin = next;
    lastBreak = BytesView::npos;
    indent = 1;
    return next;
  };

  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') inQuotes = !inQuotes;
    if (inQuotes) continue;
    if (isExistingBreak(line, i)) {
      i = breakAt(i) - 1;
      continue;
    }
    if (isBreakCharacter(c)) lastBreak = i + 1;
    const std::size_t column = indent + (i + 1 - lineBegin);
    if (column > foldLength && lastBreak != BytesView::npos && lastBreak > lineBegin) {
      i = breakAt(lastBreak) - 1;
    }
  }
  out.append(line.substr(lineBegin));
  return out;
}

}  // namespace lettora::mime
