// SPDX-License-Identifier: GPL-3.0-or-later
#include "from_line_scan.h"

#include <cstring>

namespace lettora::bench {
namespace {

// Steps through a mailbox in memory line by line with memchr, either counting the lines that begin
// "From " or copying from an offset to the next such line.
bool isFromLine(const char* line, const char* end) {
  return end - line >= 5 && std::memcmp(line, "From ", 5) == 0;
}

// Where the line after the one at `line` begins; `end` for the last line.
const char* nextLine(const char* line, const char* end) {
  const auto* lf = static_cast<const char*>(std::memchr(line, '\n', end - line));
  return lf == nullptr ? end : lf + 1;
}

}  // namespace

std::size_t countFromLines(BytesView data) {
  const char* end = data.data() + data.size();
  std::size_t count = 0;
  for (const char* line = data.data(); line < end; line = nextLine(line, end))
    count += isFromLine(line, end) ? 1 : 0;
  return count;
}

Bytes copyMessageAt(BytesView data, std::uint64_t offset) {
  if (offset >= data.size()) return {};
  const char* begin = data.data() + offset;
  const char* end = data.data() + data.size();
  // The scan starts at the second line; otherwise the message's own "From " line would stop it at
  // once and the copy would be empty.
  const char* line = nextLine(begin, end);
  while (line < end && !isFromLine(line, end)) line = nextLine(line, end);
  return Bytes(begin, line);
}

}  // namespace lettora::bench
