// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/case_fold.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/strings.h"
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
  const char32_t c = nextCodePointOrByte(s, pos);
  return c > 0x10FFFF ? c : upperCase(c);
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x80 * kOnes;

}  // namespace

char32_t upperCase(char32_t c) {
  if (c < 0x80) return static_cast<char32_t>(upperAscii(static_cast<char>(c)));
  const locale_t locale = caseLocale();
  if (locale == static_cast<locale_t>(0)) return c;
  return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}

bool upperCaseUtf8(std::string_view text, std::string& out) {
  out.resize(text.size());
  char* to = out.data();
  bool valid = true;
  for (std::size_t pos = 0; pos < text.size();) {
    // Eight ASCII bytes at once: the high bit marks the letters a to z, and clearing bit 5
    // makes them capitals.
    if (pos + 8 <= text.size()) {
      std::uint64_t chunk;
      std::memcpy(&chunk, text.data() + pos, 8);
      if ((chunk & kHighBits) == 0) {
        const std::uint64_t fromA = chunk + (0x80 - 'a') * kOnes;
        const std::uint64_t pastZ = chunk + (0x80 - 'z' - 1) * kOnes;
        chunk ^= ((fromA & ~pastZ) & kHighBits) >> 2;
        std::memcpy(to, &chunk, 8);
        to += 8;
        pos += 8;
        continue;
      }
    }
    const char byte = text[pos];
    if (static_cast<unsigned char>(byte) < 0x80) {
      *to++ = upperAscii(byte);
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t c = nextCodePoint(text, pos);
    if (c == kReplacementCharacter && pos == start + 1) {
      *to++ = byte;
      valid = false;
      continue;
    }
    // Upper case may need more bytes than the character had.
    std::string encoded;
    appendUtf8(encoded, upperCase(c));
    const auto written = static_cast<std::size_t>(to - out.data());
    if (encoded.size() > pos - start) {
      out.resize(out.size() + encoded.size() - (pos - start));
    }
    to = std::copy(encoded.begin(), encoded.end(), out.data() + written);
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return valid;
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

}  // namespace lettora::text
