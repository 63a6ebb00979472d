// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/text_lines.h"

#include <string_view>

namespace lettora::mime {

std::vector<std::string> decodeBytesToLines(BytesView bytes, const text::TextEncoding& encoding) {
  const std::string text = encoding.decode(bytes);
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", begin);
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
