// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "text/bytes.h"

namespace lettora::stores {

// One line of a mailbox: it ends at LF or CR LF, a lone CR stays in the line, and the line
// break is not part of it.
struct MboxLine {
  std::size_t begin = 0;
  std::size_t length = 0;  // without the line break
  std::size_t next = 0;    // where the following line begins

  BytesView in(BytesView data) const { return data.substr(begin, length); }
};

// The line at `begin`, which must lie inside `data`.
inline MboxLine mboxLineAt(BytesView data, std::size_t begin) {
  const char* start = data.data() + begin;
  const auto* lf = static_cast<const char*>(std::memchr(start, '\n', data.size() - begin));
  if (lf == nullptr) return {begin, data.size() - begin, data.size()};
  std::size_t length = static_cast<std::size_t>(lf - start);
  const std::size_t next = begin + length + 1;
  if (length > 0 && start[length - 1] == '\r') --length;
  return {begin, length, next};
}

inline bool isMboxFromLine(BytesView line) {
  return line.size() >= 5 && std::memcmp(line.data(), "From ", 5) == 0;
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
