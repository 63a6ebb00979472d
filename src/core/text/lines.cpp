// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/lines.h"

#include <cstring>

namespace lettora::text {

// Finds a line with one memchr and returns offsets instead of a copy; passing each result's next
// as the following begin walks the whole buffer.
LfLine lfLineAt(BytesView data, std::size_t begin) {
  if (begin >= data.size()) return {data.size(), 0, data.size()};  // no null pointer to memchr
  const char* start = data.data() + begin;
  const auto* lf = static_cast<const char*>(std::memchr(start, '\n', data.size() - begin));
  if (lf == nullptr) return {begin, data.size() - begin, data.size()};
  std::size_t length = static_cast<std::size_t>(lf - start);
  const std::size_t next = begin + length + 1;
  // For "ab\r\n" at 0, next is already 4 when length drops from 3 to 2.
  if (length > 0 && start[length - 1] == '\r') --length;
  return {begin, length, next};
}

}  // namespace lettora::text
