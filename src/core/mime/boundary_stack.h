// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "text/bytes.h"

namespace lettora::mime {

// The multipart boundaries open while a message is read or written, each with the index of
// the part that contains that level (-1 for the message itself).
class BoundaryStack {
 public:
  void push(BytesView boundary, int parentPart) { m_levels.push_back({Bytes(boundary), parentPart}); }
  void pop() {
    if (!m_levels.empty()) m_levels.pop_back();
  }
  void clear() { m_levels.clear(); }
  bool empty() const { return m_levels.empty(); }
  std::size_t size() const { return m_levels.size(); }

  Bytes boundary() const { return m_levels.empty() ? Bytes{} : m_levels.back().boundary; }
  int parentPart() const { return m_levels.empty() ? -1 : m_levels.back().parentPart; }
  // The boundaries from the innermost level outwards.
  std::vector<Bytes> boundariesInnermostFirst() const {
    std::vector<Bytes> result;
    for (auto it = m_levels.rbegin(); it != m_levels.rend(); ++it) result.push_back(it->boundary);
    return result;
  }

 private:
  struct Level {
    Bytes boundary;
    int parentPart;
  };
  std::vector<Level> m_levels;
};

}  // namespace lettora::mime
