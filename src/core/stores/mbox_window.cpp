// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbox_window.h"

#include <algorithm>
#include <cstring>

namespace lettora::stores {

bool FileMboxWindow::advance(std::size_t keep) {
  keep = std::min(keep, m_bytes.size());
  const std::size_t kept = m_bytes.size() - keep;
  std::size_t start = m_buffer ? static_cast<std::size_t>(m_bytes.data() - m_buffer.get()) : 0;
  start += keep;
  m_base += keep;
  // Growing by half of what is kept makes a long message cost a few reads and copies, and
  // never more than one and a half times its size.
  const std::size_t wanted = std::max(m_pieceSize, kept / 2);
  if (start + kept + wanted > m_capacity) {
    if (kept + wanted > m_capacity) {
      // Room for two pieces lets the bytes kept stay where they are on every other read; data
      // that ends sooner needs no more than itself.
      const std::uint64_t left = m_source.size() > m_base ? m_source.size() - m_base : 0;
      const std::size_t capacity =
          std::max(kept + wanted, static_cast<std::size_t>(std::min<std::uint64_t>(
                                      2 * std::uint64_t{m_pieceSize}, left)));
      auto grown = std::make_unique_for_overwrite<char[]>(capacity);
      if (kept != 0) std::memcpy(grown.get(), m_buffer.get() + start, kept);
      m_buffer = std::move(grown);
      m_capacity = capacity;
    } else if (kept != 0) {
      std::memmove(m_buffer.get(), m_buffer.get() + start, kept);
    }
    start = 0;
  }
  // Filling all the room makes each move of the kept bytes pay for as much data as it can.
  char* const end = m_buffer.get() + start + kept;
  const std::size_t got = m_source.readAt(m_base + kept, end, m_capacity - start - kept);
  m_bytes = BytesView(m_buffer.get() + start, kept + got);
  return got != 0;
}

}  // namespace lettora::stores
