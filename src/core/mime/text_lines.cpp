// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/text_lines.h"

#include <cstring>

#include "text/lines.h"

namespace lettora::mime {
namespace {

constexpr std::string_view kBreak = "\r\n";

// Where the next line break begins at or after `pos`: CR or LF, whichever comes first.
const char* nextBreak(const char* pos, const char* end) {
  const auto* lf = static_cast<const char*>(std::memchr(pos, '\n', end - pos));
  const char* scanEnd = lf != nullptr ? lf : end;
  const auto* cr = static_cast<const char*>(std::memchr(pos, '\r', scanEnd - pos));
  return cr != nullptr ? cr : scanEnd;
}

}  // namespace

TextLines::TextLines(std::initializer_list<std::string_view> lines) {
  for (const std::string_view line : lines) push_back(line);
}

TextLines TextLines::split(std::string&& text) {
  TextLines lines;
  // Mail text mostly breaks its lines with CR LF already: then the text is kept as it is,
  // with a break added after a last line that has none.
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* line = begin;
  while (line != end) {
    const char* lineEnd = nextBreak(line, end);
    if (lineEnd != end && (lineEnd + 1 == end || lineEnd[0] != '\r' || lineEnd[1] != '\n')) break;
    lines.m_starts.push_back(static_cast<std::size_t>(line - begin));
    line = lineEnd == end ? end : lineEnd + 2;
  }
  if (line == end) {
    const bool lastLineBroken = text.empty() || text.ends_with(kBreak);
    lines.m_text = std::move(text);
    if (!lastLineBroken) lines.m_text += kBreak;
    return lines;
  }
  // Other breaks: the lines are copied one by one.
  lines.m_starts.clear();
  lines.m_text.reserve(text.size() + text.size() / 16 + kBreak.size());
  text::forEachLineAtAnyBreak(text, [&lines](std::string_view part) { lines.push_back(part); });
  return lines;
}

void TextLines::push_back(std::string_view line) {
  m_starts.push_back(m_text.size());
  m_text += line;
  m_text += kBreak;
}

void TextLines::pop_back() {
  m_text.resize(m_starts.back());
  m_starts.pop_back();
}

void TextLines::clear() {
  m_text.clear();
  m_starts.clear();
}

TextLines decodeBytesToLines(BytesView bytes, const text::TextEncoding& encoding) {
  return TextLines::split(encoding.decode(bytes));
}

void removeLastEmptyLine(TextLines& lines) {
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
}

}  // namespace lettora::mime
