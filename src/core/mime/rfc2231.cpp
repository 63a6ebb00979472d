// SPDX-License-Identifier: GPL-3.0-or-later
// Parameter values in the extended form of RFC 2231: "name*=charset'language'%XX..." and the
// continuations "name*0", "name*1*", ... that long file names are written in.
#include <charconv>
#include <map>
#include <optional>

#include "mime/header_params.h"
#include "text/charsets.h"
#include "text/strings.h"

namespace lettora::mime {
namespace {

struct Section {
  BytesView value;
  bool extended = false;  // percent-encoded; the first one carries charset and language
};

void appendPercentDecoded(Bytes& out, BytesView value) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%' && i + 2 < value.size()) {
      const int high = text::hexDigitValue(value[i + 1]);
      const int low = text::hexDigitValue(value[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += value[i];
  }
}

// Splits "charset'language'rest" into the charset and the rest; a value without both quotes
// has no charset.
BytesView takeCharset(BytesView& value) {
  const std::size_t first = value.find('\'');
  if (first == BytesView::npos) return {};
  const std::size_t second = value.find('\'', first + 1);
  if (second == BytesView::npos) return {};
  const BytesView charset = value.substr(0, first);
  value.remove_prefix(second + 1);
  return charset;
}

// The section number of "name*N" or "name*N*", or -1 for "name*", or nothing for other names.
std::optional<int> sectionNumber(std::string_view parameterName, std::string_view name,
                                 bool& extended) {
  if (parameterName.size() <= name.size() ||
      !text::equalsIgnoreCase(parameterName.substr(0, name.size()), name) ||
      parameterName[name.size()] != '*') {
    return std::nullopt;
  }
  std::string_view suffix = parameterName.substr(name.size() + 1);
  extended = suffix.empty() || suffix.back() == '*';
  if (suffix.empty()) return -1;
  if (extended) suffix.remove_suffix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), number);
  if (error != std::errc{} || end != suffix.data() + suffix.size() || number < 0) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

std::string rfc2231Parameter(BytesView value, std::string_view name) {
  const auto pairs = splitHeaderParameters(value);
  std::map<int, Section> sections;  // the first of a number wins, as for plain parameters
  for (const auto& pair : pairs) {
    bool extended = false;
    if (const auto number = sectionNumber(pair.name, name, extended)) {
      sections.try_emplace(*number, Section{pair.value, extended});
    }
  }
  if (sections.empty()) return {};

  // "name*" stands alone; otherwise sections count from 0 without gaps.
  if (const auto single = sections.find(-1); single != sections.end()) {
    sections = {{0, single->second}};
  }
  Bytes bytes;
  BytesView charset;
  int expected = 0;
  for (const auto& [number, section] : sections) {
    if (number != expected++) break;
    BytesView piece = section.value;
    if (section.extended && number == 0) charset = takeCharset(piece);
    if (section.extended) {
      appendPercentDecoded(bytes, piece);
    } else {
      bytes += piece;
    }
  }
  return text::encodingForCharset(charset).decode(bytes);
}

}  // namespace lettora::mime
