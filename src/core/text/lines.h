// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "text/bytes.h"

namespace lettora::text {

// Two ideas of where a line ends, for two kinds of input.
//
// Mail as stored (a mailbox, a message text read from a store, a registry file): a line ends
// at LF, a CR right before the LF belongs to the line break, and a lone CR is data.
struct LfLine {
  std::size_t begin = 0;
  std::size_t length = 0;  // without the line break
  std::size_t next = 0;    // where the following line begins

  BytesView in(BytesView data) const { return data.substr(begin, length); }
  // 2 for CR LF, 1 for LF, 0 for a last line without a line break.
  std::size_t breakLength() const { return next - begin - length; }
};

// The line at `begin`; at or past the end of `data`, an empty line at the end. Inline: header
// blocks and mailboxes are split with it line by line.
inline LfLine lfLineAt(BytesView data, std::size_t begin) {
  if (begin >= data.size()) return {data.size(), 0, data.size()};  // no null pointer to memchr
  const char* start = data.data() + begin;
  const auto* lf = static_cast<const char*>(std::memchr(start, '\n', data.size() - begin));
  if (lf == nullptr) return {begin, data.size() - begin, data.size()};
  std::size_t length = static_cast<std::size_t>(lf - start);
  const std::size_t next = begin + length + 1;
  if (length > 0 && start[length - 1] == '\r') --length;
  return {begin, length, next};
}

// Text taken apart to be shown or written again as lines: CR LF, a lone CR and a lone LF each
// end a line. A line break at the very end makes no empty last line.
template <typename OnLine>
void forEachLineAtAnyBreak(std::string_view text, OnLine&& onLine) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    // A plain scan: find_first_of with two characters costs a memchr per character.
    std::size_t end = begin;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    onLine(text.substr(begin, end - begin));
    if (end == text.size()) break;
    begin = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
}

}  // namespace lettora::text
