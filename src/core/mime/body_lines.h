// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mime/line_source.h"

namespace lettora::mime {

// The lines of a message body as its decoders read them: the line source, with room to give
// one line back when a reader has looked at a line that belongs to the next reader.
class BodyLines {
 public:
  explicit BodyLines(LineSource& source) : m_source(source) {}

  bool next(LineSource::Line& line) {
    if (m_hasGivenBack) {
      line = m_givenBack;
      m_hasGivenBack = false;
      return true;
    }
    return m_source.next(line);
  }

  // LineSource::skipToLineStartingWith, from the line given back if there is one.
  void skipToLineStartingWith(BytesView prefix) {
    if (m_hasGivenBack) {
      if (m_givenBack.text.starts_with(prefix)) return;
      m_hasGivenBack = false;
    }
    m_source.skipToLineStartingWith(prefix);
  }
  void skipToEnd() {
    m_hasGivenBack = false;
    m_source.skipToEnd();
  }

  // The next call of next() returns `line` again.
  void giveBack(const LineSource::Line& line) {
    m_givenBack = line;
    m_hasGivenBack = true;
  }

 private:
  LineSource& m_source;
  LineSource::Line m_givenBack;
  bool m_hasGivenBack = false;
};

}  // namespace lettora::mime
