// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/boundary_levels.h"

#include <algorithm>

#include "text/strings.h"

namespace lettora::mime {
namespace {

// Recognises the boundary lines of nested multiparts. Lowercased boundaries are held from
// outermost to innermost, in step with the shared stack, which keeps the parent parts. Matching
// changes nothing; the caller passes the match on to close the levels it ends.
bool isBlank(BytesView text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Only the text is lowered, so the prefix must be lower case already.
bool startsWithLowered(BytesView text, BytesView lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (text::lowerAscii(text[i]) != lowerPrefix[i]) return false;
  }
  return true;
}

}  // namespace

BoundaryLevels::BoundaryLevels(BoundaryStack& stack) : m_stack(stack) {
  const auto innermostFirst = stack.boundariesInnermostFirst();
  for (auto it = innermostFirst.rbegin(); it != innermostFirst.rend(); ++it) {
    m_boundaries.push_back(text::toLowerAscii(*it));
  }
}

bool BoundaryLevels::push(BytesView boundary, int parentPart) {
  // A refused boundary leaves both lists unchanged.
  if (boundary.empty() || m_boundaries.size() >= kMaxDepth) return false;
  m_stack.push(boundary, parentPart);
  m_boundaries.push_back(text::toLowerAscii(boundary));
  return true;
}

BoundaryLevels::Match BoundaryLevels::match(BytesView line) const {
  if (line.size() < 2 || line[0] != '-' || line[1] != '-') return {};
  const BytesView rest = line.substr(2);
  for (std::size_t level = m_boundaries.size(); level-- > 0;) {
    const Bytes& boundary = m_boundaries[level];
    // A mere prefix does not end the search: with "ab" inside "abc", the line "--abc" leaves "c"
    // after "ab" and then matches the outer level.
    if (!startsWithLowered(rest, boundary)) continue;
    const BytesView tail = rest.substr(boundary.size());
    if (isBlank(tail)) return {LineKind::Delimiter, level};
    if (tail.starts_with("--") && isBlank(tail.substr(2))) return {LineKind::CloseDelimiter, level};
  }
  return {};
}

void BoundaryLevels::close(const Match& match) {
  if (!match.isBoundary()) return;
  // With three levels and a match at level 1, a delimiter keeps two and a close delimiter keeps
  // one.
  const std::size_t keep = match.kind == LineKind::CloseDelimiter ? match.level : match.level + 1;
  while (m_boundaries.size() > keep) {
    m_boundaries.pop_back();
    m_stack.pop();
  }
}

}  // namespace lettora::mime
