// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/strings.h"

#include <algorithm>
#include <cstring>

#include "text/utf8.h"

namespace lettora::text {
namespace {

// Simple lower-case mapping of ASCII and Latin-1 letters (U+00C0..U+00DE without U+00D7).
char32_t foldCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

// The folded code point at `pos`; a malformed byte stands for itself.
char32_t nextFolded(std::string_view s, std::size_t& pos) {
  return foldCase(nextCodePointOrByte(s, pos));
}

}  // namespace

std::string_view trimLeft(std::string_view s) {
  while (!s.empty() && isControlOrSpace(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && isControlOrSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view trim(std::string_view s) {
  return trimRight(trimLeft(s));
}

std::string_view trimBlanks(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string toLowerAscii(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
  return out;
}

std::string toUpperAscii(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), upperAscii);
  return out;
}

bool startsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  std::size_t si = 0;
  std::size_t pi = 0;
  while (pi < prefix.size()) {
    if (si >= s.size()) return false;
    if (nextFolded(s, si) != nextFolded(prefix, pi)) return false;
  }
  return true;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  // Folding keeps the length of every character, so texts of different lengths never match;
  // header lookups compare many names and most differ in length.
  if (a.size() != b.size()) return false;
  // Names looked up are mostly written as they are asked for.
  if (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
  // ASCII compares byte by byte; from the first other byte on, characters are decoded.
  std::size_t ai = 0;
  while (ai < a.size() && static_cast<unsigned char>(a[ai] | b[ai]) < 0x80) {
    if (lowerAscii(a[ai]) != lowerAscii(b[ai])) return false;
    ++ai;
  }
  std::size_t bi = ai;
  while (ai < a.size() && bi < b.size()) {
    if (nextFolded(a, ai) != nextFolded(b, bi)) return false;
  }
  return ai == a.size() && bi == b.size();
}

std::size_t findIgnoreCaseAscii(std::string_view s, std::string_view needle) {
  const auto it = std::search(s.begin(), s.end(), needle.begin(), needle.end(),
                              [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
  return it == s.end() && !needle.empty() ? std::string_view::npos
                                          : static_cast<std::size_t>(it - s.begin());
}

std::string countOf(std::uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(s.size());
  std::size_t start = 0;
  for (std::size_t hit; (hit = s.find(from, start)) != std::string_view::npos;
       start = hit + from.size()) {
    out.append(s, start, hit - start);
    out.append(to);
  }
  out.append(s, start);
  return out;
}

}  // namespace lettora::text
