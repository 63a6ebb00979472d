// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/line_list_text.h"

#include <utility>

#include "stores/byte_source.h"
#include "text/encoding.h"
#include "text/lines.h"

namespace lettora::stores {

// Prepares a message file for a line list: the byte-order mark decides how the bytes become text,
// then the line breaks are made uniform.
Bytes crLfLines(BytesView text) {
  Bytes result;
  result.reserve(text.size() + text.size() / 32);
  text::forEachLineAtAnyBreak(text, [&result](BytesView line) {
    result += line;
    result += "\r\n";
  });
  return result;
}

// The result points into `content` or `converted`, so both must outlive it and stay unchanged
// while it is used.
BytesView messageFileText(BytesView content, Bytes& converted) {
  if (content.starts_with("\xEF\xBB\xBF")) return content.substr(3);
  for (const auto& [mark, codePage] : {std::pair{"\xFF\xFE", 1200}, std::pair{"\xFE\xFF", 1201}}) {
    if (content.starts_with(mark)) {
      converted = text::encodingForCodePage(codePage).decode(content.substr(2));
      return converted;
    }
  }
  return content;
}

Bytes loadLineListFile(const std::filesystem::path& file) {
  const Bytes bytes = readWholeFile(file);
  Bytes converted;
  return crLfLines(messageFileText(bytes, converted));
}

}  // namespace lettora::stores
