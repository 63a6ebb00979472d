// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/codecs/table_codec.h"

namespace lettora::mime {

// Converts between bytes and the characters of a 6-bit alphabet, three bytes to four characters.
// decodeGroups reads whole groups without checking a length, so the caller must supply 4 * groups
// characters; only the low six bits of a value reach the output, so 255 acts like 63. encodeGroups
// also accepts a short last group.
void SixBitAlphabet::decodeGroups(const char* in, std::size_t groups, char* out) const {
  const std::uint8_t* values = m_values.data();
  for (std::size_t g = 0; g < groups; ++g, in += 4, out += 3) {
    const unsigned a = values[static_cast<unsigned char>(in[0])];
    const unsigned b = values[static_cast<unsigned char>(in[1])];
    const unsigned c = values[static_cast<unsigned char>(in[2])];
    const unsigned d = values[static_cast<unsigned char>(in[3])];
    out[0] = static_cast<char>((a << 2) | ((b >> 4) & 3));
    out[1] = static_cast<char>((b << 4) | ((c >> 2) & 15));
    out[2] = static_cast<char>((c << 6) | (d & 63));
  }
}

std::size_t SixBitAlphabet::encodeGroups(const unsigned char* in, std::size_t size,
                                         char* out) const {
  const char* characters = m_characters.data();
  char* start = out;
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3, out += 4) {
    const unsigned bits = (unsigned{in[i]} << 16) | (unsigned{in[i + 1]} << 8) | in[i + 2];
    // `bits` has 24 bits, so the shift leaves 6 and no mask is needed.
    out[0] = characters[bits >> 18];
    out[1] = characters[(bits >> 12) & 63];
    out[2] = characters[(bits >> 6) & 63];
    out[3] = characters[bits & 63];
  }
  if (i < size) {
    // A single byte 0x41 gives 0x410000, hence the values 16, 16, 0 and 0.
    unsigned bits = unsigned{in[i]} << 16;
    if (i + 1 < size) bits |= unsigned{in[i + 1]} << 8;
    out[0] = characters[bits >> 18];
    out[1] = characters[(bits >> 12) & 63];
    out[2] = characters[(bits >> 6) & 63];
    out[3] = characters[0];
    out += 4;
  }
  return static_cast<std::size_t>(out - start);
}

}  // namespace lettora::mime
