// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "text/bytes.h"

namespace lettora::text {

// The UTF-8 form of each of the 256 bytes of a single-byte charset, so that decoding is one
// lookup per byte instead of a converter call.
class SingleByteTable {
 public:
  // `codePoints[b]` is the character byte b stands for.
  explicit SingleByteTable(const std::array<char32_t, 256>& codePoints);

  // Appends the text of `bytes` to `out`.
  void appendDecoded(BytesView bytes, std::string& out) const;

 private:
  struct Encoded {
    std::array<char, 4> bytes;
    std::uint8_t length;
  };
  std::array<Encoded, 256> m_encoded{};
  // Every byte below 0x80 stands for itself, so runs of them are copied as they are.
  bool m_asciiIsItself = true;
};

}  // namespace lettora::text
