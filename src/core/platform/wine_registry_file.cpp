// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wine_registry_file.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include "text/encoding.h"
#include "text/lines.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::platform {
namespace {

// Turns the text of a Wine registry file into a registry tree. parseWineRegistry checks the
// signature, joins continued lines and hands each complete line to Parser, which remembers the
// current section and stores values under its key. Value data is decoded according to its prefix,
// with quoted strings gathered as UTF-16 units and converted at the end. A value line that cannot
// be decoded is dropped alone, whereas a wrong signature stops the whole parse.
constexpr std::string_view kSignature = "WINE REGISTRY Version 2";
constexpr std::string_view kRelativeTo = ";; All keys relative to ";

bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }

// UTF-16 code units as UTF-8 text, surrogate pairs joined.
std::string fromUtf16(const std::u16string& units) {
  // Each unit goes out low byte first, as code page 1200 (UTF-16LE) expects. Converting the whole
  // text at once lets a pair written as two escapes, "\xd83d\xde00", join into the one character
  // U+1F600.
  Bytes bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return text::encodingForCodePage(1200).decode(bytes);
}

// Reads a quoted text from `pos` (at its opening quote) with the file's escapes: \\, \", the
// C escapes, up to three octal digits, and \x with up to four hex digits for one UTF-16 code
// unit. Leaves `pos` after the closing quote; nothing when the text is not closed.
std::optional<std::string> quoted(std::string_view line, std::size_t& pos) {
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  std::u16string units;
  // Code points above U+FFFF are split into a surrogate pair: for U+1F600 the remainder is 0xF600,
  // which gives 0xD83D and 0xDE00. Anything beyond U+10FFFF becomes the replacement character.
  auto addCodePoint = [&units](char32_t c) {
    if (c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (c >> 10));
      units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      units += static_cast<char16_t>(c > 0xFFFF ? 0xFFFD : c);
    }
  };
  ++pos;
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == '"') {
      ++pos;
      return fromUtf16(units);
    }
    // A backslash at the very end has nothing to escape and is taken as a plain character; the
    // text then counts as not closed.
    if (c != '\\' || pos + 1 >= line.size()) {
      const char32_t code = text::nextCodePoint(line, pos);
      addCodePoint(code);
      continue;
    }
    const char e = line[pos + 1];
    pos += 2;
    switch (e) {
      case 'a': units += u'\a'; break;
      case 'b': units += u'\b'; break;
      case 'e': units += u'\x1B'; break;
      case 'f': units += u'\f'; break;
      case 'n': units += u'\n'; break;
      case 'r': units += u'\r'; break;
      case 't': units += u'\t'; break;
      case 'v': units += u'\v'; break;
      case 'x': {
        char16_t unit = 0;
        int digits = 0;
        // Stops at the first character that is no hex digit, so "\xe9z" gives U+00E9 and then "z".
        // Four digits at most keep the value within one unit.
        for (; digits < 4 && pos < line.size() && text::hexDigitValue(line[pos]) >= 0; ++digits)
          unit = static_cast<char16_t>(unit * 16 + text::hexDigitValue(line[pos++]));
        // "\x" without a digit stands for the letter x.
        units += digits == 0 ? u'x' : unit;
        break;
      }
      default:
        if (isOctalDigit(e)) {
          // The first digit is already consumed, so at most two more follow: "\101" gives 1, 8,
          // then 65, the letter A.
          char16_t unit = static_cast<char16_t>(e - '0');
          for (int digits = 1; digits < 3 && pos < line.size() && isOctalDigit(line[pos]);
               ++digits)
            unit = static_cast<char16_t>(unit * 8 + (line[pos++] - '0'));
          units += unit;
        } else {
          // \\, \" and any other escaped character stand for themselves.
          std::size_t at = pos - 1;
          addCodePoint(text::nextCodePoint(line, at));
          pos = at;
        }
    }
  }
  return std::nullopt;
}

// "aa,bb,cc" as bytes; nothing when a pair is not hexadecimal.
std::optional<Bytes> hexBytes(std::string_view list) {
  Bytes bytes;
  // Ends when only blanks are left, so an empty list gives no bytes rather than a failure, and a
  // trailing comma is accepted.
  for (std::string_view rest = list; !text::trim(rest).empty();) {
    const std::size_t comma = rest.find(',');
    const std::string_view pair = text::trim(rest.substr(0, comma));
    if (pair.size() != 2 || text::hexDigitValue(pair[0]) < 0 || text::hexDigitValue(pair[1]) < 0)
      return std::nullopt;
    bytes += static_cast<char>(text::hexDigitValue(pair[0]) * 16 + text::hexDigitValue(pair[1]));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return bytes;
}

// Goes from the last byte to the first: 78 56 34 12 gives 0x12345678. No bytes give 0.
std::uint64_t littleEndian(BytesView bytes) {
  std::uint64_t number = 0;
  for (std::size_t i = bytes.size(); i-- > 0;)
    number = number << 8 | static_cast<unsigned char>(bytes[i]);
  return number;
}

// Stored bytes of a value of `type` in the form RegistryValue holds them.
RegistryValue fromStoredBytes(RegistryValueType type, Bytes bytes) {
  RegistryValue value;
  value.type = type;
  switch (type) {
    case RegistryValueType::String:
    case RegistryValueType::ExpandString:
    case RegistryValueType::Link:
    case RegistryValueType::MultiString: {
      // Stored strings are UTF-16LE and usually carry their terminators. Only trailing NULs are
      // cut, so those between the strings of a MultiString stay as separators.
      std::string text = text::encodingForCodePage(1200).decode(bytes);
      while (!text.empty() && text.back() == '\0') text.pop_back();
      value.text = std::move(text);
      break;
    }
    case RegistryValueType::Dword:
    case RegistryValueType::Qword:
      value.number = littleEndian(bytes);
      break;
    case RegistryValueType::DwordBigEndian:
      // The first byte is the highest here: 12 34 56 78 gives 0x12345678.
      for (const char byte : bytes) value.number = value.number << 8 | static_cast<unsigned char>(byte);
      break;
    default:
      break;
  }
  // Moved last because the cases above read the bytes. The raw bytes are kept for every type, also
  // where text or number was derived from them.
  value.data = std::move(bytes);
  return value;
}

// The type number of "str(N):" or "hex(N):" at `data`, after the opening parenthesis; moves
// `data` past the colon.
std::optional<RegistryValueType> typeNumber(std::string_view& data) {
  // The number is hexadecimal, so "10" means type 16. It is not checked against the named types;
  // fromStoredBytes keeps just the bytes of a type it has no case for.
  const std::size_t close = data.find("):");
  if (close == std::string_view::npos || close == 0) return std::nullopt;
  std::uint32_t number = 0;
  for (const char c : data.substr(0, close)) {
    const int digit = text::hexDigitValue(c);
    if (digit < 0) return std::nullopt;
    number = number * 16 + static_cast<std::uint32_t>(digit);
  }
  data.remove_prefix(close + 2);
  return static_cast<RegistryValueType>(number);
}

// The data after "=" of a value line; nothing when it is of no form the file uses.
std::optional<RegistryValue> valueData(std::string_view data) {
  data = text::trim(data);
  std::size_t pos = 0;
  // Captures data and pos by reference, so after a "str(N):" prefix is removed it reads from the
  // new start of data, where the opening quote must stand.
  auto stringOfType = [&](RegistryValueType type) -> std::optional<RegistryValue> {
    std::optional<std::string> text = quoted(data, pos);
    if (!text) return std::nullopt;
    RegistryValue value;
    value.type = type;
    value.text = std::move(*text);
    return value;
  };
  if (data.starts_with('"')) return stringOfType(RegistryValueType::String);
  if (data.starts_with("str(")) {
    data.remove_prefix(4);
    const auto type = typeNumber(data);
    if (!type) return std::nullopt;
    return stringOfType(*type);
  }
  if (data.starts_with("dword:")) {
    const auto digits = text::trim(data.substr(6));
    // Eight hex digits are what 32 bits can hold; "0000001f" gives 31.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    RegistryValue value;
    value.type = RegistryValueType::Dword;
    for (const char c : digits) {
      if (text::hexDigitValue(c) < 0) return std::nullopt;
      value.number = value.number * 16 + static_cast<std::uint64_t>(text::hexDigitValue(c));
    }
    return value;
  }
  RegistryValueType type = RegistryValueType::Binary;
  if (data.starts_with("hex(")) {
    data.remove_prefix(4);
    const auto number = typeNumber(data);
    if (!number) return std::nullopt;
    type = *number;
  } else if (data.starts_with("hex:")) {
    data.remove_prefix(4);
  } else {
    return std::nullopt;
  }
  std::optional<Bytes> bytes = hexBytes(data);
  if (!bytes) return std::nullopt;
  return fromStoredBytes(type, std::move(*bytes));
}

// The key path of a "[...]" line without its brackets and timestamp, unescaped.
std::optional<std::string> sectionName(std::string_view line) {
  // Starts after the "[". A backslash passes the next character on as it is, so "\\" gives one "\"
  // and "\]" does not end the name. What follows the closing "]" is ignored.
  std::size_t pos = 1;
  std::string name;
  while (pos < line.size() && line[pos] != ']') {
    if (line[pos] == '\\' && pos + 1 < line.size()) ++pos;
    name += line[pos++];
  }
  if (pos >= line.size()) return std::nullopt;
  return name;
}

// Carries the current section from line to line, so lines must arrive in file order, already
// joined. It writes into the caller's file, which must outlive it.
class Parser {
 public:
  explicit Parser(WineRegistryFile& file) : m_file(file) {}

  void line(std::string_view line) {
    if (line.starts_with(kRelativeTo)) {
      m_file.relativeTo = sectionNameUnescaped(line.substr(kRelativeTo.size()));
      return;
    }
    if (line.starts_with('[')) {
      const std::optional<std::string> name = sectionName(line);
      // A header that cannot be read clears the key; otherwise the values below it would land in
      // the previous section.
      m_key = name ? std::optional<std::size_t>(m_file.keys.addKey(*name)) : std::nullopt;
      return;
    }
    if (!m_key) return;
    std::string name;
    std::size_t pos = 0;
    if (line.starts_with('@')) {
      // The name stays empty, which is how the default value is stored.
      pos = 1;
    } else {
      std::optional<std::string> quotedName = quoted(line, pos);
      if (!quotedName) return;
      name = std::move(*quotedName);
    }
    // The "=" must follow the name directly.
    if (pos >= line.size() || line[pos] != '=') return;
    std::optional<RegistryValue> value = valueData(line.substr(pos + 1));
    if (value) m_file.keys.setValue(*m_key, std::move(name), std::move(*value));
  }

 private:
  static std::string sectionNameUnescaped(std::string_view text) {
    return text::replaceAll(text::trim(text), "\\\\", "\\");
  }

  WineRegistryFile& m_file;
  std::optional<std::size_t> m_key;
};

}  // namespace

WineRegistryFile parseWineRegistry(std::string_view text) {
  WineRegistryFile file;
  Parser parser(file);
  bool first = true;
  std::string pending;  // a value line continued over lines ending in "\"
  for (std::size_t at = 0; at < text.size();) {
    const text::LfLine found = text::lfLineAt(text, at);
    at = found.next;
    std::string_view line = text::trimRight(found.in(text));
    if (first) {
      // A UTF-8 byte order mark may precede the signature.
      if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
      if (line != kSignature) throw RegistryError("This is not a Wine registry file.");
      first = false;
      continue;
    }
    // Drops the indentation of a continuation line, so "hex:01,02,\" followed by "  03" is parsed
    // as "hex:01,02,03".
    if (!pending.empty()) line = text::trimLeft(line);
    if (line.ends_with('\\') && !line.starts_with('[')) {
      pending += line.substr(0, line.size() - 1);
      continue;
    }
    pending += line;
    parser.line(pending);
    pending.clear();
  }
  // Reached with first still set when the text has no lines at all.
  if (first) throw RegistryError("This is not a Wine registry file.");
  // The text ended on a continued line; what was gathered is still parsed.
  if (!pending.empty()) parser.line(pending);
  return file;
}

WineRegistryFile loadWineRegistry(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  if (in) content << in.rdbuf();
  // An empty file sets the fail bit of content, not of in, so it passes here and is refused for
  // its missing signature.
  if (!in) throw RegistryError("Cannot read the registry file " + file.string() + ".");
  try {
    return parseWineRegistry(content.str());
  } catch (const RegistryError& e) {
    // The parser sees only text, so the path is added here.
    throw RegistryError(file.string() + ": " + e.what());
  }
}

}  // namespace lettora::platform
