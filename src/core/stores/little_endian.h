// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace lettora::stores {

// Unsigned little-endian numbers of `Width` bytes, read from unaligned storage.
template <std::size_t Width>
std::uint64_t littleEndian(const char* bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = Width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

inline std::uint16_t le16(const char* bytes) {
  return static_cast<std::uint16_t>(littleEndian<2>(bytes));
}
inline std::uint32_t le32(const char* bytes) {
  return static_cast<std::uint32_t>(littleEndian<4>(bytes));
}
inline std::uint64_t le64(const char* bytes) {
  return littleEndian<8>(bytes);
}

}  // namespace lettora::stores
