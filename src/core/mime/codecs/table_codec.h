// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lettora::mime {

// A 6-bit alphabet shared by base64, uuencoding, xxencoding and BinHex: 64 characters for the
// values 0 to 63, and the reverse table in which every character outside the alphabet has the
// value 255. Such a character is not skipped: it takes part in the bit arithmetic.
class SixBitAlphabet {
 public:
  static constexpr std::uint8_t kOutside = 255;

  // `alsoZero`, when not NUL, is one more character that decodes as 0.
  constexpr SixBitAlphabet(std::string_view characters, char alsoZero = '\0') : m_characters{} {
    if (characters.size() != 64) throw "a 6-bit alphabet has 64 characters";
    m_values.fill(kOutside);
    for (std::size_t i = 0; i < 64; ++i) {
      m_characters[i] = characters[i];
      m_values[static_cast<unsigned char>(characters[i])] = static_cast<std::uint8_t>(i);
    }
    if (alsoZero != '\0') m_values[static_cast<unsigned char>(alsoZero)] = 0;
  }

  std::uint8_t value(char c) const { return m_values[static_cast<unsigned char>(c)]; }
  char character(unsigned value) const { return m_characters[value & 63]; }

  // Decodes `groups` groups of four characters into three bytes each: from the values a, b, c,
  // d the bytes (a << 2) | ((b >> 4) & 3), (b << 4) | ((c >> 2) & 15), (c << 6) | (d & 63),
  // each cut to 8 bits. `out` holds 3 * groups bytes.
  void decodeGroups(const char* in, std::size_t groups, char* out) const;

  // Encodes `size` bytes in groups of three into four characters each; a last, short group is
  // filled with zero bits and still yields four characters. Returns the characters written,
  // 4 * ceil(size / 3).
  std::size_t encodeGroups(const unsigned char* in, std::size_t size, char* out) const;

 private:
  std::array<char, 64> m_characters;
  std::array<std::uint8_t, 256> m_values{};
};

// RFC 4648 base64.
inline constexpr SixBitAlphabet kBase64Alphabet(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
// Uuencoding: the grave accent is 0, the characters 0x21 to 0x5F are 1 to 63, and a space
// (trailing spaces are often cut by mail programs) also decodes as 0.
inline constexpr SixBitAlphabet kUuAlphabet(
    "`!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", ' ');
inline constexpr SixBitAlphabet kXxAlphabet(
    "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
// BinHex 4.0 (RFC 1741).
inline constexpr SixBitAlphabet kBinHexAlphabet(
    "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr");

}  // namespace lettora::mime
