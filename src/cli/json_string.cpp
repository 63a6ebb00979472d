// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_string.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

#include "text/utf8.h"

namespace lettora::cli {
namespace {

// Whether a byte cannot simply be copied into a JSON string: it needs an escape, or it is not
// ASCII and the text must be checked for valid UTF-8.
constexpr auto kNotPlain = [] {
  std::array<bool, 256> notPlain{};
  for (int byte = 0; byte < 256; ++byte)
    notPlain[byte] = byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80;
  return notPlain;
}();

// The escape of a byte that JSON does not allow raw in a string; null for the others.
const char* escapeOf(unsigned char byte) {
  static constexpr const char* kControlEscapes[0x20] = {
      "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
      "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
      "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
      "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f"};
  if (byte < 0x20) return kControlEscapes[byte];
  if (byte == '"') return "\\\"";
  if (byte == '\\') return "\\\\";
  return nullptr;
}

// Whether any of the eight bytes at `at` is not plain (kNotPlain), where bytes past ASCII are
// plain once `utf8Checked`: the text is looked at a word at a time, as most of it needs nothing.
bool wordNeedsALook(const char* at, bool utf8Checked) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  // Exact for whether any byte is zero, though not for which.
  const auto anyZeroByte = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; };
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  // An ASCII byte below 0x20, by the same borrow.
  std::uint64_t look = (word - kOnes * 0x20) & ~word & kHighBits;
  look |= anyZeroByte(word ^ (kOnes * '"')) | anyZeroByte(word ^ (kOnes * '\\'));
  if (!utf8Checked) look |= word & kHighBits;
  return look != 0;
}

// Appends the escaped text between the quotes; false, with `out` as it was, when `value` is
// not valid UTF-8.
bool appendEscaped(std::string& out, std::string_view value) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  const std::size_t start = out.size();
  std::size_t runStart = 0;
  bool utf8Checked = false;
  for (std::size_t i = 0; i < value.size();) {
    const std::size_t wordEnd = std::min(i + kWord, value.size());
    if (wordEnd - i == kWord && !wordNeedsALook(value.data() + i, utf8Checked)) {
      i = wordEnd;
      continue;
    }
    for (; i < wordEnd; ++i) {
      const auto byte = static_cast<unsigned char>(value[i]);
      if (!kNotPlain[byte]) continue;
      if (byte >= 0x80) {
        // Everything before the first byte past ASCII was ASCII.
        if (!utf8Checked && !text::isValidUtf8(value.substr(i))) {
          out.resize(start);
          return false;
        }
        utf8Checked = true;
        continue;
      }
      out.append(value.substr(runStart, i - runStart));
      out += escapeOf(byte);
      runStart = i + 1;
    }
  }
  out.append(value.substr(runStart));
  return true;
}

// Rare: the library's own replacement of malformed sequences keeps the output the same.
std::string replacedJsonString(std::string_view value) {
  return nlohmann::json(std::string(value))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

constexpr std::size_t kPieceSize = 1 << 20;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void appendJsonString(std::string& out, std::string_view value) {
  out += '"';
  if (!appendEscaped(out, value)) {
    out.pop_back();
    out += replacedJsonString(value);
    return;
  }
  out += '"';
}

void writeJsonString(std::ostream& out, std::string_view value) {
  if (value.size() > kPieceSize && !text::isValidUtf8(value)) {
    out << replacedJsonString(value);
    return;
  }
  std::string piece;
  piece += '"';
  while (!value.empty()) {
    // Cut between characters, so that each piece is valid UTF-8 as the whole is.
    std::size_t size = std::min(value.size(), kPieceSize);
    while (size < value.size() && size > 0 && isContinuationByte(value[size])) --size;
    if (!appendEscaped(piece, value.substr(0, size))) {
      out << replacedJsonString(value);  // only a small text, checked whole here, gets here
      return;
    }
    value.remove_prefix(size);
    if (!value.empty()) {
      out << piece;
      piece.clear();
    }
  }
  piece += '"';
  out << piece;
}

}  // namespace lettora::cli
