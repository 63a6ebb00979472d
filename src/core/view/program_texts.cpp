// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/program_texts.h"

#include <cctype>
#include <cstdio>

namespace lettora::view {

// Finds the built-in English patterns and fills placeholders from left to right with values that
// are already texts. An id without a table row yields an empty view. TextCatalog::compose joins
// the two steps, and elapsedTimeText formats its number first because formatText ignores
// precision.
std::string_view programText(TextId id) {
  for (const ProgramText& text : kProgramTexts) {
    if (text.id == id) return text.english;
  }
  return {};
}

std::string formatText(std::string_view pattern, std::span<const std::string_view> values) {
  std::string out;
  auto value = values.begin();
  for (std::size_t pos = 0; pos < pattern.size(); ++pos) {
    if (pattern[pos] != '%' || pos + 1 == pattern.size()) {
      out += pattern[pos];
      continue;
    }
    if (pattern[pos + 1] == '%') {
      out += '%';
      ++pos;
      continue;
    }
    // Skips flags, width and precision: in "%1.2f" the search passes "1.2" and stops at "f".
    const std::size_t letter = pattern.find_first_not_of("-+ #0123456789.", pos + 1);
    if (letter == std::string_view::npos ||
        !std::isalpha(static_cast<unsigned char>(pattern[letter]))) {
      // No conversion letter follows, so the percent sign stays as ordinary text.
      out += pattern[pos];
      continue;
    }
    // Values left over after the last placeholder are dropped.
    if (value != values.end()) out += *value++;
    pos = letter;
  }
  return out;
}

const TextCatalog& TextCatalog::english() {
  static const TextCatalog catalog;
  return catalog;
}

std::string elapsedTimeText(double seconds, const TextCatalog& texts) {
  char number[32];
  std::snprintf(number, sizeof number, "%1.2f", seconds);
  return texts.compose(TextId::ElapsedTime, {number});
}

}  // namespace lettora::view
