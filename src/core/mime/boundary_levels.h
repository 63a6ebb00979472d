// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "mime/boundary_stack.h"
#include "text/bytes.h"

namespace lettora::mime {

// The multipart levels open while a body is read, kept in step with the message's boundary
// stack. A line is checked against every open level, innermost first, so that a nested
// multipart whose close delimiter is missing ends at the next delimiter of an enclosing level.
class BoundaryLevels {
 public:
  // Deeper levels are not opened: their parts are read as content of the level above.
  static constexpr std::size_t kMaxDepth = 100;

  enum class LineKind { Content, Delimiter, CloseDelimiter };
  struct Match {
    LineKind kind = LineKind::Content;
    std::size_t level = 0;  // 0 is the outermost level
    bool isBoundary() const { return kind != LineKind::Content; }
  };

  // Takes over the levels already on the stack (the message's own boundary).
  explicit BoundaryLevels(BoundaryStack& stack);

  bool empty() const { return m_boundaries.empty(); }
  std::size_t depth() const { return m_boundaries.size(); }
  int parentPart() const { return m_stack.parentPart(); }
  Bytes innermost() const { return m_stack.boundary(); }

  // Opens a level; false (nothing opened) for an empty boundary or at the depth limit.
  bool push(BytesView boundary, int parentPart);

  // "--" + boundary or "--" + boundary + "--" of an open level, ignoring case and trailing
  // spaces and tabs.
  Match match(BytesView line) const;

  // Closes the levels nested inside the matched one, and for a close delimiter that level too.
  void close(const Match& match);

 private:
  BoundaryStack& m_stack;
  std::vector<Bytes> m_boundaries;  // outermost first, lower case
};

}  // namespace lettora::mime
