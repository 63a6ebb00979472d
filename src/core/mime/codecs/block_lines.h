// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "mime/codecs/byte_sink.h"

namespace lettora::mime {

// The line making of encoders that write one line per block of `Size` input bytes (base64,
// uuencoding): cuts a stream that arrives in pieces of any size into such blocks and a shorter
// last one, and writes the lines of each piece to the sink in one call. Full blocks inside a
// piece are encoded in place; only a block that spans two pieces is copied.
template <std::size_t Size>
class BlockLines {
 public:
  void reset() { m_pendingSize = 0; }

  // appendLine(Bytes& lines, const unsigned char* block, std::size_t size) appends the encoded
  // line of one block.
  template <class AppendLine>
  void encode(BytesView bytes, ByteSink& sink, AppendLine&& appendLine) {
    m_lines.clear();
    auto in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    if (m_pendingSize > 0) {
      const std::size_t taken = std::min(left, Size - m_pendingSize);
      std::memcpy(m_pending + m_pendingSize, in, taken);
      m_pendingSize += taken;
      in += taken;
      left -= taken;
      if (m_pendingSize < Size) return;
      appendLine(m_lines, m_pending, Size);
      m_pendingSize = 0;
    }
    for (; left >= Size; in += Size, left -= Size) appendLine(m_lines, in, Size);
    std::memcpy(m_pending, in, left);
    m_pendingSize = left;
    if (!m_lines.empty()) sink.write(m_lines);
  }

  // The line of the bytes still waiting, if any, followed by `trailer`.
  template <class AppendLine>
  void finish(ByteSink& sink, AppendLine&& appendLine, BytesView trailer = {}) {
    m_lines.clear();
    if (m_pendingSize > 0) appendLine(m_lines, m_pending, m_pendingSize);
    m_pendingSize = 0;
    m_lines.append(trailer);
    if (!m_lines.empty()) sink.write(m_lines);
  }

 private:
  unsigned char m_pending[Size] = {};
  std::size_t m_pendingSize = 0;
  Bytes m_lines;
};

}  // namespace lettora::mime
