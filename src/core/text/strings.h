// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lettora::text {

// White space in the sense mail headers use it: every character up to U+0020.
constexpr bool isControlOrSpace(char c) {
  return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view trim(std::string_view s);  // removes characters up to U+0020 at both ends
std::string_view trimLeft(std::string_view s);
std::string_view trimRight(std::string_view s);
std::string_view trimBlanks(std::string_view s);  // removes only spaces and tabs at both ends

// ASCII letters only: other bytes, UTF-8 sequences among them, stay as they are.
constexpr char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string toLowerAscii(std::string_view s);
std::string toUpperAscii(std::string_view s);

// The value of a hexadecimal digit of either case, or -1.
constexpr int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Case-insensitive comparison of UTF-8 text that folds ASCII and Latin-1 letters; other
// characters compare as they are.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool startsWithIgnoreCase(std::string_view s, std::string_view prefix);

// Position of the first occurrence of `needle`, ASCII letters compared ignoring case; npos
// when there is none.
std::size_t findIgnoreCaseAscii(std::string_view s, std::string_view needle);

// A set of bytes to look for in a text, one table lookup per byte: string_view's find_first_of
// compares every byte with each member of its set, which costs on long header values.
class ByteSet {
 public:
  constexpr explicit ByteSet(std::string_view members) {
    for (const char c : members) m_members[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool contains(char c) const { return m_members[static_cast<unsigned char>(c)]; }
  // Where the first member at or after `from` stands in `s`; npos when none does.
  constexpr std::size_t findFirstIn(std::string_view s, std::size_t from = 0) const {
    std::size_t i = from;
    // Four bytes a round with one branch, as most bytes are no member; the round that holds
    // one is then read byte by byte.
    for (; i + 4 <= s.size(); i += 4) {
      if (contains(s[i]) + contains(s[i + 1]) + contains(s[i + 2]) + contains(s[i + 3]) != 0)
        break;
    }
    for (; i < s.size(); ++i) {
      if (contains(s[i])) return i;
    }
    return std::string_view::npos;
  }

 private:
  std::array<bool, 256> m_members{};
};

// Every occurrence of `from` (not empty) replaced by `to`, left to right, without rescanning
// inserted text.
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);

// "1 message", "2 messages": the number with the words that go with it.
std::string countOf(std::uint64_t count, std::string_view one, std::string_view many);

}  // namespace lettora::text
