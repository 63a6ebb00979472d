// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/text_lines.h"

#include <string_view>

#include "text/lines.h"

namespace lettora::mime {

std::vector<std::string> decodeBytesToLines(BytesView bytes, const text::TextEncoding& encoding) {
  const std::string text = encoding.decode(bytes);
  std::vector<std::string> lines;
  text::forEachLineAtAnyBreak(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

void removeLastEmptyLine(std::vector<std::string>& lines) {
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
}

}  // namespace lettora::mime
