// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/line_source.h"

#include <cstring>

namespace lettora::mime {

bool LineSource::next(Line& line) {
  if (atEnd()) return false;
  const char* begin = m_data.data() + m_position;
  const std::size_t available = m_data.size() - m_position;
  const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', available));
  if (!lf) {
    line = {BytesView(begin, available), {}};
    m_position = m_data.size();
    return true;
  }
  std::size_t length = static_cast<std::size_t>(lf - begin);
  const bool crlf = length > 0 && begin[length - 1] == '\r';
  if (crlf) --length;
  line = {BytesView(begin, length), BytesView(begin + length, crlf ? 2 : 1)};
  m_position += static_cast<std::size_t>(lf - begin) + 1;
  return true;
}

}  // namespace lettora::mime
