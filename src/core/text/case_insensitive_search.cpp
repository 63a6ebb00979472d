// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/case_insensitive_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <utility>

#include "text/case_fold.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::text {
namespace {

// First bytes followed at once; no character has more than a handful of lower-case forms.
constexpr std::size_t kMostFirstBytes = 8;

// Above the first two planes no character has a case.
constexpr char32_t kCasedCharactersEnd = 0x20000;

// Every character whose upper case is another character, as (upper case, character), sorted.
const std::vector<std::pair<char32_t, char32_t>>& upperCasePairs() {
  static const auto pairs = [] {
    std::vector<std::pair<char32_t, char32_t>> found;
    for (char32_t c = 0; c < kCasedCharactersEnd; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const char32_t upper = upperCase(c);
      if (upper != c) found.emplace_back(upper, c);
    }
    std::ranges::sort(found);
    return found;
  }();
  return pairs;
}

// The characters whose upper case is `upper`.
std::vector<char32_t> charactersUpperCasedTo(char32_t upper) {
  std::vector<char32_t> characters;
  if (upperCase(upper) == upper) characters.push_back(upper);
  const auto& pairs = upperCasePairs();
  const auto first = std::ranges::lower_bound(pairs, std::pair<char32_t, char32_t>(upper, 0));
  for (auto it = first; it != pairs.end() && it->first == upper; ++it)
    characters.push_back(it->second);
  return characters;
}

}  // namespace

CaseInsensitiveSearch::CaseInsensitiveSearch(std::string_view search)
    : m_search(upperCaseUtf8(search)) {
  if (m_search.empty() || !isValidUtf8(m_search)) return;
  for (std::size_t pos = 0; pos < m_search.size();) m_characters += nextCodePoint(m_search, pos);
  for (const char32_t c : charactersUpperCasedTo(m_characters.front())) {
    std::string encoded;
    appendUtf8(encoded, c);
    if (std::ranges::find(m_firstBytes, encoded.front()) == m_firstBytes.end()) {
      m_firstBytes.push_back(encoded.front());
    }
  }
  if (m_firstBytes.size() > kMostFirstBytes) m_characters.clear();
}

bool CaseInsensitiveSearch::matchesWithinOneLine() const {
  return !m_search.empty() && m_search.find_first_of("\r\n") == std::string::npos;
}

bool CaseInsensitiveSearch::foundIn(std::string_view text) {
  if (m_search.empty()) return true;
  return m_characters.empty() ? foundInUpperCase(text) : foundAtFirstCharacters(text);
}

bool CaseInsensitiveSearch::foundInBytes(BytesView bytes) {
  if (m_search.empty()) return true;
  return isValidUtf8(bytes) ? foundIn(bytes) : foundIn(decodeUtf8OrWindows1252(bytes));
}

// A first byte found is always where a character begins: the bytes that begin a character
// never continue one. Malformed bytes match no character of the search text, just as they stay
// themselves in the upper-cased text.
bool CaseInsensitiveSearch::foundAtFirstCharacters(std::string_view text) const {
  const auto find = [&](char byte, std::size_t from) -> std::size_t {
    if (from >= text.size()) return std::string_view::npos;
    const void* found = std::memchr(text.data() + from, byte, text.size() - from);
    return found == nullptr
               ? std::string_view::npos
               : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
  };
  std::array<std::size_t, kMostFirstBytes> next{};
  const std::size_t count = m_firstBytes.size();
  for (std::size_t i = 0; i < count; ++i) next[i] = find(m_firstBytes[i], 0);
  while (true) {
    const auto nearest = std::min_element(next.begin(), next.begin() + count);
    if (*nearest == std::string_view::npos) return false;
    if (matchesAt(text, *nearest)) return true;
    *nearest = find(m_firstBytes[static_cast<std::size_t>(nearest - next.begin())], *nearest + 1);
  }
}

bool CaseInsensitiveSearch::matchesAt(std::string_view text, std::size_t pos) const {
  for (const char32_t wanted : m_characters) {
    if (pos >= text.size()) return false;
    const char byte = text[pos];
    char32_t c;
    if (static_cast<unsigned char>(byte) < 0x80) {
      c = static_cast<char32_t>(static_cast<unsigned char>(upperAscii(byte)));
      ++pos;
    } else {
      c = nextCodePointOrByte(text, pos);
      if (c > 0x10FFFF) return false;
      c = upperCase(c);
    }
    if (c != wanted) return false;
  }
  return true;
}

bool CaseInsensitiveSearch::foundInUpperCase(std::string_view text) {
  upperCaseUtf8(text, m_buffer);
  const std::boyer_moore_horspool_searcher searcher(m_search.begin(), m_search.end());
  return std::search(m_buffer.begin(), m_buffer.end(), searcher) != m_buffer.end();
}

}  // namespace lettora::text
