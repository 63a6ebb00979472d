// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "error.h"
#include "text/iconv_encoding.h"
#include "text/iconv_names.h"
#include "text/utf8.h"

namespace lettora::text {
namespace {

// Stands for a malformed byte of the text to encode; above every code point.
constexpr char32_t kNotACharacter = 0x110000;

// Calls `visit(codePoint, sequence)` for each character of `text`; a malformed byte comes as
// kNotACharacter.
template <typename Visit>
void forEachCharacter(std::string_view text, Visit visit) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = nextCodePoint(text, pos);
    const bool malformed = c == kReplacementCharacter && pos == start + 1;
    visit(malformed ? kNotACharacter : c, text.substr(start, pos - start));
  }
}

// The encodings for text whose charset cannot be trusted (none, US-ASCII, ISO-8859-1): reading
// keeps every byte (UTF-8 when valid, otherwise windows-1252), writing puts each character up
// to `highest` as the byte of that value and "?" for the rest.
class FallbackEncoding final : public TextEncoding {
 public:
  FallbackEncoding(int codePage, char32_t highest) : m_codePage(codePage), m_highest(highest) {}

  int codePage() const override { return m_codePage; }
  std::string decode(BytesView bytes) const override { return decodeUtf8OrWindows1252(bytes); }

  Bytes encode(std::string_view text) const override {
    Bytes bytes;
    bytes.reserve(text.size());
    forEachCharacter(text, [&](char32_t c, std::string_view) {
      bytes += c <= m_highest ? static_cast<char>(c) : '?';
    });
    return bytes;
  }

 private:
  int m_codePage;
  char32_t m_highest;
};

class Utf8Encoding final : public TextEncoding {
 public:
  int codePage() const override { return 65001; }
  std::string decode(BytesView bytes) const override { return sanitizeUtf8(bytes); }

  Bytes encode(std::string_view text) const override {
    if (isValidUtf8(text)) return Bytes(text);
    Bytes bytes;
    bytes.reserve(text.size());
    forEachCharacter(text, [&](char32_t c, std::string_view sequence) {
      if (c == kNotACharacter) {
        bytes += '?';
      } else {
        bytes += sequence;
      }
    });
    return bytes;
  }
};

// UTF-16 and UTF-32. The code page fixes the byte order, but a leading byte order mark overrides
// it and is no part of the text: "UTF-16" maps to little endian, yet big-endian text with a
// mark is common. Writing uses the code page's order and no mark.
class UnicodeEncoding final : public TextEncoding {
 public:
  UnicodeEncoding(int codePage, const char* name, const char* swappedName, std::size_t unitSize)
      : m_native(codePage, name, unitSize),
        m_swapped(codePage, swappedName, unitSize),
        m_nativeMark(m_native.encode("\uFEFF")),
        m_swappedMark(m_swapped.encode("\uFEFF")) {}

  int codePage() const override { return m_native.codePage(); }

  std::string decode(BytesView bytes) const override {
    if (bytes.starts_with(m_nativeMark)) return m_native.decode(bytes.substr(m_nativeMark.size()));
    if (bytes.starts_with(m_swappedMark)) {
      return m_swapped.decode(bytes.substr(m_swappedMark.size()));
    }
    return m_native.decode(bytes);
  }

  Bytes encode(std::string_view text) const override { return m_native.encode(text); }

 private:
  IconvEncoding m_native;
  IconvEncoding m_swapped;
  Bytes m_nativeMark;
  Bytes m_swappedMark;
};

struct UnicodeForm {
  int codePage;
  const char* name;
  const char* swappedName;
  std::size_t unitSize;
};

constexpr auto kUnicodeForms = std::to_array<UnicodeForm>({
    {1200, "UTF-16LE", "UTF-16BE", 2},
    {1201, "UTF-16BE", "UTF-16LE", 2},
    {12000, "UTF-32LE", "UTF-32BE", 4},
    {12001, "UTF-32BE", "UTF-32LE", 4},
});

const TextEncoding& asciiEncoding() {
  static const FallbackEncoding instance(20127, 0x7F);
  return instance;
}

const TextEncoding& latin1Encoding() {
  static const FallbackEncoding instance(28591, 0xFF);
  return instance;
}

std::unique_ptr<TextEncoding> createEncoding(int codePage) {
  const auto unicode = std::ranges::find(kUnicodeForms, codePage, &UnicodeForm::codePage);
  if (unicode != kUnicodeForms.end()) {
    return std::make_unique<UnicodeEncoding>(codePage, unicode->name, unicode->swappedName,
                                             unicode->unitSize);
  }
  return std::make_unique<IconvEncoding>(codePage, iconvNameForCodePage(codePage));
}

// Code-page encodings made so far; a code page without a converter is remembered as null, so
// that asking again costs no new attempt.
class EncodingRegistry {
 public:
  const TextEncoding& get(int codePage) {
    const std::lock_guard lock(m_mutex);
    auto it = m_encodings.find(codePage);
    if (it == m_encodings.end()) {
      std::unique_ptr<TextEncoding> created;
      try {
        created = createEncoding(codePage);
      } catch (const Error&) {
      }
      it = m_encodings.emplace(codePage, std::move(created)).first;
    }
    if (!it->second) throw invalidCodePage(codePage);
    return *it->second;
  }

 private:
  std::mutex m_mutex;
  std::map<int, std::unique_ptr<TextEncoding>> m_encodings;
};

}  // namespace

const TextEncoding& eightBitEncoding() {
  static const FallbackEncoding instance(0, 0xFF);
  return instance;
}

const TextEncoding& utf8Encoding() {
  static const Utf8Encoding instance;
  return instance;
}

const TextEncoding& encodingForCodePage(int codePage) {
  switch (codePage) {
    case 0:
      return eightBitEncoding();
    case 20127:
      return asciiEncoding();
    case 28591:
      return latin1Encoding();
    case 65001:
      return utf8Encoding();
    default: {
      static EncodingRegistry registry;
      return registry.get(codePage);
    }
  }
}

}  // namespace lettora::text
