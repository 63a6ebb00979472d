// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/file_name_text.h"

namespace lettora::text {

// Cuts and cleans names byte by byte without decoding them; the first function returns a view that
// lives only as long as the caller's text, the second a new string.
std::string_view afterLastDelimiter(std::string_view name, std::string_view delimiters) {
  const std::size_t last = name.find_last_of(delimiters);
  return last == std::string_view::npos ? name : name.substr(last + 1);
}

std::string replaceUnfitCharacters(std::string_view name, std::string_view unfit,
                                   char replacement) {
  std::string result;
  result.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    // A C1 control (U+0080 to U+009F) is two bytes in UTF-8.
    if (byte == 0xC2 && i + 1 < name.size() &&
        (static_cast<unsigned char>(name[i + 1]) & 0xE0) == 0x80) {
      // The mask admits second bytes 0x80 to 0x9F only, so U+00A0 is not caught here; skipping
      // that byte gives one replacement per pair.
      result += replacement;
      ++i;
      continue;
    }
    const bool isUnfit =
        byte < 0x20 || byte == 0x7F || unfit.find(name[i]) != std::string_view::npos;
    result += isUnfit ? replacement : name[i];
  }
  return result;
}

}  // namespace lettora::text
