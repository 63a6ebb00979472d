// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbox_window.h"

#include <algorithm>
#include <cstring>

namespace lettora::stores {

bool FileMboxWindow::advance(std::size_t keep) {
  keep = std::min(keep, m_bytes.size());
  const std::size_t kept = m_bytes.size() - keep;
  // Growing by half of what is kept makes a long message cost a few reads and copies, and
  // never more than one and a half times its size.
  const std::size_t wanted = std::max(m_pieceSize, kept / 2);
  if (kept + wanted > m_capacity) {
    auto grown = std::make_unique_for_overwrite<char[]>(kept + wanted);
    if (kept != 0) std::memcpy(grown.get(), m_bytes.data() + keep, kept);
    m_buffer = std::move(grown);
    m_capacity = kept + wanted;
  } else if (kept != 0) {
    std::memmove(m_buffer.get(), m_bytes.data() + keep, kept);
  }
  m_base += keep;
  const std::size_t got = m_source.readAt(m_base + kept, m_buffer.get() + kept, wanted);
  m_bytes = BytesView(m_buffer.get(), kept + got);
  return got != 0;
}

}  // namespace lettora::stores
