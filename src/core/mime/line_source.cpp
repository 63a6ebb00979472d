// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/line_source.h"

#include "text/lines.h"

namespace lettora::mime {

bool LineSource::next(Line& line) {
  if (atEnd()) return false;
  const text::LfLine found = text::lfLineAt(m_data, m_position);
  line = {found.in(m_data), m_data.substr(found.begin + found.length, found.breakLength())};
  m_position = found.next;
  return true;
}

}  // namespace lettora::mime
