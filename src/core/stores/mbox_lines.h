// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "text/bytes.h"

namespace lettora::stores {

// A mailbox's lines end the way stored mail ends them: text::lfLineAt.

inline bool isMboxFromLine(BytesView line) {
  return line.size() >= 5 && std::memcmp(line.data(), "From ", 5) == 0;
}

// "From ", a sender without blanks other than Thunderbird's "-", a blank and a date in the
// form of asctime ("Mon Jan  4 08:15:00 2021"): the separator line other mail programs write.
inline bool isEnvelopeFromLine(BytesView line) {
  if (!isMboxFromLine(line)) return false;
  const BytesView rest = line.substr(5);
  const std::size_t blank = rest.find(' ');
  if (blank == 0 || blank == BytesView::npos || rest.substr(0, blank) == "-") return false;
  const BytesView date = rest.substr(blank + 1);
  // Letters, digits and blanks where asctime puts them.
  constexpr std::string_view kShape = "aaa aaa _d dd:dd:dd dddd";
  if (date.size() < kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const char c = date[i];
    const bool fits = kShape[i] == 'a'   ? (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
                      : kShape[i] == 'd' ? c >= '0' && c <= '9'
                      : kShape[i] == '_' ? c == ' ' || (c >= '0' && c <= '9')
                                         : c == kShape[i];
    if (!fits) return false;
  }
  return true;
}

// "From ", ">From ", ">>From ", ...: a line that a mailbox in the mboxrd form writes with one
// ">" more and reads with one less. The number of ">" before "From ", or -1 for other lines.
inline int fromLineQuoting(BytesView line) {
  const std::size_t marks = line.find_first_not_of('>');
  if (marks == BytesView::npos || !isMboxFromLine(line.substr(marks))) return -1;
  return static_cast<int>(marks);
}

// The line Thunderbird writes right after a message's "From " line.
inline bool isThunderbirdMarker(BytesView line) {
  return line.starts_with("X-Mozilla-") || line.starts_with("X-Account-Key: ") ||
         line.starts_with("X-UIDL: ");
}

// A header line: a field name of printable characters without blanks, then ":".
inline bool isHeaderFieldLine(BytesView line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] > ' ' && line[i] < 0x7F && line[i] != ':') ++i;
  return i > 0 && i < line.size() && line[i] == ':';
}

}  // namespace lettora::stores
