// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/line_list_text.h"

#include "stores/mapped_file.h"
#include "text/encoding.h"

namespace lettora::stores {

Bytes crLfLines(BytesView text) {
  Bytes result;
  result.reserve(text.size() + text.size() / 32);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == BytesView::npos) {
      result += text.substr(at);
      result += "\r\n";
      break;
    }
    result += text.substr(at, end - at);
    result += "\r\n";
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return result;
}

Bytes loadLineListFile(const std::filesystem::path& file) {
  const MappedFile mapped(file);
  BytesView content = mapped.bytes();
  if (content.starts_with("\xEF\xBB\xBF")) return crLfLines(content.substr(3));
  if (content.starts_with("\xFF\xFE"))
    return crLfLines(text::encodingForCodePage(1200).decode(content.substr(2)));
  if (content.starts_with("\xFE\xFF"))
    return crLfLines(text::encodingForCodePage(1201).decode(content.substr(2)));
  return crLfLines(content);
}

}  // namespace lettora::stores
