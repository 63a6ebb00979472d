// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "text/bytes.h"

namespace lettora::text {

constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Where the run of ASCII bytes that starts at `from` ends: at the first byte of 0x80 or
// above, or at `end`. Eight bytes are tested at a time.
inline const char* asciiRunEnd(const char* from, const char* end) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  while (end - from >= 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, from, 8);
    if ((chunk & kHighBits) != 0) break;
    from += 8;
  }
  while (from != end && static_cast<unsigned char>(*from) < 0x80) ++from;
  return from;
}

bool isValidUtf8(BytesView bytes);
void appendUtf8(std::string& out, char32_t codePoint);

// Reads the code point that starts at `pos` and advances `pos` past it. A malformed sequence
// yields kReplacementCharacter and advances by one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& pos);

// Like nextCodePoint, but a malformed byte yields 0x110000 + its value: beyond Unicode, so it
// never equals a character nor another malformed byte.
char32_t nextCodePointOrByte(std::string_view text, std::size_t& pos);

// Replaces every malformed sequence by U+FFFD.
std::string sanitizeUtf8(BytesView bytes);

// Text of unknown or untrustworthy charset: UTF-8 when the bytes are valid UTF-8, otherwise
// windows-1252 (the bytes browsers give no meaning keep their own code point).
std::string decodeUtf8OrWindows1252(BytesView bytes);

// Number of code points; a malformed byte counts as one.
std::size_t codePointCount(std::string_view text);

}  // namespace lettora::text
