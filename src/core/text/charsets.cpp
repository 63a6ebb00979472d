// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/charsets.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>

#include "error.h"
#include "text/charset_table.h"
#include "text/strings.h"

namespace lettora::text {
namespace {

// Folded name -> code page, the first entry of a name winning. Every name in the table is
// ASCII, so folding ASCII letters is all a lookup needs: a name with any other character (a
// Latin-1 letter folds to Latin-1, never to ASCII) cannot match.
const std::unordered_map<std::string, int>& codePagesByName() {
  static const std::unordered_map<std::string, int> map = [] {
    std::unordered_map<std::string, int> byName;
    for (const CharsetName& entry : charsetNames()) {
      byName.emplace(toLowerAscii(entry.name), entry.codePage);
    }
    return byName;
  }();
  return map;
}

bool isAscii(std::string_view s) {
  return std::ranges::all_of(s, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

int codePageForCharset(std::string_view name) {
  if (name.empty() || !isAscii(name)) return 0;
  const auto& map = codePagesByName();
  const auto it = map.find(toLowerAscii(name));
  return it == map.end() ? 0 : it->second;
}

const TextEncoding& encodingForCharset(std::string_view name) {
  const int codePage = codePageForCharset(name);
  if (codePage != 0) {
    try {
      return encodingForCodePage(codePage);
    } catch (const Error&) {
      // A code page this system cannot convert reads like an unknown charset.
    }
  }
  return eightBitEncoding();
}

const TextEncoding* encodingNamed(std::string_view name) {
  int codePage = codePageForCharset(name);
  if (codePage == 0) {
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), codePage);
    if (error != std::errc{} || end != name.data() + name.size() || codePage <= 0) return nullptr;
  }
  return &encodingForCodePage(codePage);
}

}  // namespace lettora::text
