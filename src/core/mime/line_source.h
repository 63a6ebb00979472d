// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "text/bytes.h"

namespace lettora::mime {

// The lines of a message held in memory, as stored mail has them (text::lfLineAt): a lone CR
// is data. Stored messages are not SMTP streams: a line "." is data like any other and the end
// of the data is the end of the text.
class LineSource {
 public:
  struct Line {
    BytesView text;
    BytesView lineBreak;  // "\n", "\r\n", or empty for a last line without line break
  };

  explicit LineSource(BytesView data) : m_data(data) {}

  // False at the end of the data.
  bool next(Line& line);
  // Passes over the lines before the next one (this one included) whose text begins with
  // `prefix`, which is not empty, or over everything: a part that is only counted is found
  // out by the boundary line after it, and no line before that needs splitting.
  void skipToLineStartingWith(BytesView prefix);
  void skipToEnd() { m_position = m_data.size(); }
  bool atEnd() const { return m_position >= m_data.size(); }
  // Everything not read yet.
  BytesView rest() const { return m_data.substr(m_position); }

 private:
  BytesView m_data;
  std::size_t m_position = 0;
};

}  // namespace lettora::mime
