// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "text/bytes.h"

namespace lettora::mime {

// Cuts a byte stream that arrives in pieces of any size into blocks of `Size` bytes, the input
// of one encoded line, and a shorter last block. Full blocks inside a piece are handed out in
// place; only a block that spans two pieces is copied.
template <std::size_t Size>
class BlockCutter {
 public:
  void reset() { m_pendingSize = 0; }

  // Calls block(const unsigned char*, std::size_t) for every block completed by `bytes`.
  template <class BlockFn>
  void feed(BytesView bytes, BlockFn&& block) {
    auto in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    if (m_pendingSize > 0) {
      const std::size_t taken = std::min(left, Size - m_pendingSize);
      std::memcpy(m_pending + m_pendingSize, in, taken);
      m_pendingSize += taken;
      in += taken;
      left -= taken;
      if (m_pendingSize < Size) return;
      block(m_pending, Size);
      m_pendingSize = 0;
    }
    for (; left >= Size; in += Size, left -= Size) block(in, Size);
    std::memcpy(m_pending, in, left);
    m_pendingSize = left;
  }

  // Calls block() for the bytes still waiting, if any.
  template <class BlockFn>
  void finish(BlockFn&& block) {
    if (m_pendingSize > 0) block(m_pending, m_pendingSize);
    m_pendingSize = 0;
  }

 private:
  unsigned char m_pending[Size] = {};
  std::size_t m_pendingSize = 0;
};

}  // namespace lettora::mime
