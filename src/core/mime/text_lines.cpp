// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/text_lines.h"

#include <algorithm>
#include <string_view>

namespace lettora::mime {
namespace {

// A plain scan: find_first_of with two characters costs a memchr per character.
std::size_t findLineBreak(std::string_view text, std::size_t from) {
  const auto end = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                [](char c) { return c == '\r' || c == '\n'; });
  return end == text.end() ? std::string_view::npos : static_cast<std::size_t>(end - text.begin());
}

}  // namespace

std::vector<std::string> decodeBytesToLines(BytesView bytes, const text::TextEncoding& encoding) {
  const std::string text = encoding.decode(bytes);
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = findLineBreak(text, begin);
    if (end == std::string::npos) {
      lines.emplace_back(std::string_view(text).substr(begin));
      break;
    }
    lines.emplace_back(std::string_view(text).substr(begin, end - begin));
    begin = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

void removeLastEmptyLine(std::vector<std::string>& lines) {
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
}

}  // namespace lettora::mime
