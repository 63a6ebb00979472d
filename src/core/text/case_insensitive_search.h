// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/bytes.h"

namespace lettora::text {

// Finds one search text in many texts, comparing in upper case: the text holds the search
// text when its upper-cased form (upperCaseUtf8) does. An empty search text is found in every
// text.
//
// The texts are not upper-cased whole: only where a character begins whose upper case is the
// search text's first character is the rest compared, character by character.
class CaseInsensitiveSearch {
 public:
  explicit CaseInsensitiveSearch(std::string_view search);

  bool foundIn(std::string_view text);
  // The same for bytes of no known charset: UTF-8 when they are, else windows-1252.
  bool foundInBytes(BytesView bytes);

  // True when every match lies within one line: the search text is not empty and holds
  // neither CR nor LF. Then the lines of a text can be searched piece by piece.
  bool matchesWithinOneLine() const;

 private:
  bool foundAtFirstCharacters(std::string_view text) const;
  bool matchesAt(std::string_view text, std::size_t pos) const;
  bool foundInUpperCase(std::string_view text);

  std::string m_search;  // upper-cased
  // The characters of m_search; empty when it is not UTF-8, which is then searched for in
  // the upper-cased text itself.
  std::u32string m_characters;
  // The first bytes of every character whose upper case is the search text's first one.
  std::vector<char> m_firstBytes;
  std::string m_buffer;
};

}  // namespace lettora::text
