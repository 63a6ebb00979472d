// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "text/single_byte_table.h"

namespace lettora::text {
namespace {

// Length of a well-formed sequence starting at `pos`, or 0 when the bytes there are malformed
// (overlong forms, surrogates and values above U+10FFFF included).
std::size_t validSequenceLength(std::string_view s, std::size_t pos, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length;
  char32_t value;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // Tested before the continuation bytes are read, so a sequence cut off by the end of the text
  // counts as malformed.
  if (pos + length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // The minimum rejects overlong forms: C0 80 yields 0, below 0x80. The caller's codePoint is
  // written only after this test.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

// windows-1252 0x80..0x9F; the five bytes it leaves undefined keep their own code point.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const SingleByteTable& windows1252Table() {
  // Built on the first call; later calls share the same table.
  static const SingleByteTable table([] {
    std::array<char32_t, 256> codePoints{};
    for (char32_t b = 0; b < codePoints.size(); ++b) {
      // Outside 0x80..0x9F a windows-1252 byte equals its code point.
      codePoints[b] = b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : b;
    }
    return codePoints;
  }());
  return table;
}

}  // namespace

bool isValidUtf8(BytesView bytes) {
  char32_t ignored;
  const char* const begin = bytes.data();
  for (std::size_t pos = 0; pos < bytes.size();) {
    pos = static_cast<std::size_t>(asciiRunEnd(begin + pos, begin + bytes.size()) - begin);
    if (pos == bytes.size()) break;
    const std::size_t length = validSequenceLength(bytes, pos, ignored);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

// The range of c is not checked, so callers pass real code points, not the byte markers of
// nextCodePointOrByte.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Needs pos below text.size(). It moves on by at least one byte even on malformed input, so loops
// over a text end.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
  char32_t codePoint = kReplacementCharacter;
  const std::size_t length = validSequenceLength(text, pos, codePoint);
  pos += length == 0 ? 1 : length;
  return length == 0 ? kReplacementCharacter : codePoint;
}

char32_t nextCodePointOrByte(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  const char32_t c = nextCodePoint(text, pos);
  // A U+FFFD really present in the text takes three bytes, so an advance of one byte tells a
  // malformed byte from it.
  if (c == kReplacementCharacter && pos == start + 1) {
    // These values lie above U+10FFFF and match no real character: a stray 0xE9 becomes 0x1100E9,
    // distinct from U+00E9.
    return 0x110000 + static_cast<unsigned char>(text[start]);
  }
  return c;
}

std::string sanitizeUtf8(BytesView bytes) {
  if (isValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  // Each malformed byte becomes a three-byte U+FFFD, so the result can outgrow the reserved size.
  for (std::size_t pos = 0; pos < bytes.size();) appendUtf8(out, nextCodePoint(bytes, pos));
  return out;
}

// The choice holds for the whole text: one malformed byte makes valid sequences read as
// windows-1252 too, so C3 A9 FF gives three characters, not two.
std::string decodeUtf8OrWindows1252(BytesView bytes) {
  if (isValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  windows1252Table().appendDecoded(bytes, out);
  return out;
}

std::size_t codePointCount(std::string_view text) {
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // ASCII, most of any text, is one code point a byte: eight are told at once.
    std::uint64_t bytes = 0;
    if (text.size() - pos >= sizeof bytes) {
      std::memcpy(&bytes, text.data() + pos, sizeof bytes);
      // The mask holds the top bit of all eight bytes, so byte order does not matter. If one is
      // set, the loop steps a single character and tries again from there.
      if ((bytes & 0x8080808080808080u) == 0) {
        pos += sizeof bytes;
        count += sizeof bytes;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
    } else {
      // A malformed byte counts as one code point, as nextCodePoint skips just that byte.
      nextCodePoint(text, pos);
    }
    ++count;
  }
  return count;
}

}  // namespace lettora::text
