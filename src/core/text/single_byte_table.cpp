// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/single_byte_table.h"

#include <algorithm>

#include "text/utf8.h"

namespace lettora::text {

// Encodes all 256 characters as UTF-8 once, so that decoding only copies prepared bytes. The
// constructor also notes whether ASCII maps to itself, which decides if appendDecoded may copy
// whole ASCII runs.
SingleByteTable::SingleByteTable(const std::array<char32_t, 256>& codePoints) {
  for (std::size_t b = 0; b < codePoints.size(); ++b) {
    std::string utf8;
    appendUtf8(utf8, codePoints[b]);
    std::copy(utf8.begin(), utf8.end(), m_encoded[b].bytes.begin());
    m_encoded[b].length = static_cast<std::uint8_t>(utf8.size());
    if (b < 0x80 && codePoints[b] != b) m_asciiIsItself = false;
  }
}

void SingleByteTable::appendDecoded(BytesView bytes, std::string& out) const {
  // The spare eighth is only an estimate; append still grows the string when more is needed.
  out.reserve(out.size() + bytes.size() + bytes.size() / 8);
  const char* from = bytes.data();
  const char* const end = from + bytes.size();
  while (from != end) {
    if (m_asciiIsItself) {
      const char* run = asciiRunEnd(from, end);
      out.append(from, run);
      from = run;
      // The run may reach the end, leaving no byte to look up.
      if (from == end) break;
    }
    const Encoded& encoded = m_encoded[static_cast<unsigned char>(*from++)];
    out.append(encoded.bytes.data(), encoded.length);
  }
}

}  // namespace lettora::text
