// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/line_source.h"

#include <cstring>

#include "text/lines.h"

namespace lettora::mime {

bool LineSource::next(Line& line) {
  if (atEnd()) return false;
  const text::LfLine found = text::lfLineAt(m_data, m_position);
  line = {found.in(m_data), m_data.substr(found.begin + found.length, found.breakLength())};
  m_position = found.next;
  return true;
}

void LineSource::skipToLineStartingWith(BytesView prefix) {
  const char* const begin = m_data.data();
  const char* const end = begin + m_data.size();
  const char* at = begin + m_position;
  // The prefix's first byte is looked for rather than line breaks: most lines a part is
  // skipped over hold none of it (a boundary's "-" is no base64 character).
  while (at < end) {
    const auto* found = static_cast<const char*>(
        std::memchr(at, prefix.front(), static_cast<std::size_t>(end - at)));
    if (found == nullptr) break;
    const bool lineStart = found == begin + m_position || found[-1] == '\n';
    if (lineStart && BytesView(found, static_cast<std::size_t>(end - found)).starts_with(prefix)) {
      m_position = static_cast<std::size_t>(found - begin);
      return;
    }
    at = found + 1;
  }
  skipToEnd();
}

}  // namespace lettora::mime
