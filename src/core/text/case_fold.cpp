// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/case_fold.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <functional>

#include "text/utf8.h"

namespace lettora::text {
namespace {

// C.UTF-8 holds the full Unicode case tables of the C library, independent of the language the
// user runs the program in; without it only ASCII letters are mapped.
locale_t caseLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

// Malformed bytes get values beyond Unicode, so that they never equal a character.
char32_t nextUpper(std::string_view s, std::size_t& pos) {
  const std::size_t start = pos;
  const char32_t c = nextCodePoint(s, pos);
  if (c == kReplacementCharacter && pos == start + 1) {
    return 0x110000 + static_cast<unsigned char>(s[start]);
  }
  return upperCase(c);
}

}  // namespace

char32_t upperCase(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  const locale_t locale = caseLocale();
  if (locale == static_cast<locale_t>(0)) return c;
  return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}

void upperCaseUtf8(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char byte = text[pos];
    if (static_cast<unsigned char>(byte) < 0x80) {
      out += byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : byte;
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t c = nextCodePoint(text, pos);
    if (c == kReplacementCharacter && pos == start + 1) {
      out += byte;
    } else {
      appendUtf8(out, upperCase(c));
    }
  }
}

std::string upperCaseUtf8(std::string_view text) {
  std::string out;
  upperCaseUtf8(text, out);
  return out;
}

int compareIgnoreCase(std::string_view a, std::string_view b, std::size_t limit) {
  std::size_t ai = 0;
  std::size_t bi = 0;
  for (std::size_t count = 0; count < limit; ++count) {
    if (ai == a.size() || bi == b.size()) return (ai < a.size()) - (bi < b.size());
    const char32_t ca = nextUpper(a, ai);
    const char32_t cb = nextUpper(b, bi);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

CaseInsensitiveSearch::CaseInsensitiveSearch(std::string_view search)
    : m_search(upperCaseUtf8(search)) {}

bool CaseInsensitiveSearch::foundIn(std::string_view text) {
  if (m_search.empty()) return true;
  upperCaseUtf8(text, m_buffer);
  const std::boyer_moore_horspool_searcher searcher(m_search.begin(), m_search.end());
  return std::search(m_buffer.begin(), m_buffer.end(), searcher) != m_buffer.end();
}

}  // namespace lettora::text
