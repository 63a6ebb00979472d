// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/header_params.h"

#include <algorithm>

#include "text/charsets.h"
#include "text/strings.h"

namespace lettora::mime {
namespace {

using text::equalsIgnoreCase;
using text::trim;
using text::trimLeft;

// The byte is compared unsigned: where char is signed, bytes from 0x80 up would be negative, pass
// the "<= 0x20" test and cut a value at its first non-ASCII byte.
bool endsUnquotedValue(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return c == ';' || byte <= 0x20 || byte == 0x7F;
}

// Reads a quoted value from just after its opening quote; `rest` is left after the closing
// quote. Without a closing quote the value is empty and nothing remains.
Bytes readQuotedValue(BytesView& rest) {
  Bytes value;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    // A backslash lets the next byte through as it is, so an escaped quote does not end the value.
    // The bound keeps a backslash at the very end from reading past the data.
    if (c == '\\' && i + 1 < rest.size()) {
      value += rest[++i];
    } else if (c == '"') {
      rest.remove_prefix(i + 1);
      return value;
    } else {
      value += c;
    }
  }
  rest = {};
  return {};
}

}  // namespace

Bytes headerMainValue(BytesView value) {
  return Bytes(trim(value.substr(0, value.find(';'))));
}

// Each turn of the loop takes one parameter off the front of `rest`, so order and duplicates are
// kept. For text/plain; name="a;b"; x=1 the pairs are name with a;b, marked quoted, and x with 1.
std::vector<HeaderParameterPair> splitHeaderParameters(BytesView value) {
  std::vector<HeaderParameterPair> pairs;
  const std::size_t firstSemicolon = value.find(';');
  if (firstSemicolon == BytesView::npos) return pairs;
  BytesView rest = value.substr(firstSemicolon + 1);
  while (true) {
    rest = trimLeft(rest);
    if (rest.empty()) break;
    HeaderParameterPair pair;
    const std::size_t equals = rest.find('=');
    pair.name = Bytes(trim(rest.substr(0, equals)));
    // Without "=" nothing remains: the loop ends and the name, left without a value, is dropped
    // below.
    rest = equals == BytesView::npos ? BytesView{} : trimLeft(rest.substr(equals + 1));
    if (!rest.empty() && rest.front() == '"') {
      rest.remove_prefix(1);
      pair.value = readQuotedValue(rest);
      pair.quoted = true;
      // The search starts after the closing quote, so a ";" inside the quotes stays in the value.
      // Text between the quote and this ";" is skipped.
      const std::size_t next = rest.find(';');
      rest = next == BytesView::npos ? BytesView{} : rest.substr(next + 1);
    } else {
      const auto end = std::find_if(rest.begin(), rest.end(), endsUnquotedValue);
      const auto length = static_cast<std::size_t>(end - rest.begin());
      pair.value = Bytes(rest.substr(0, length));
      // A ";" is consumed; white space stays and is skipped as the start of the next name.
      rest.remove_prefix(length < rest.size() && rest[length] == ';' ? length + 1 : length);
    }
    // An empty value counts only if it was written with quotes; a pair without a name is dropped
    // either way.
    if (!pair.name.empty() && (!pair.value.empty() || pair.quoted)) pairs.push_back(pair);
  }
  return pairs;
}

Bytes headerParameter(BytesView value, std::string_view name) {
  for (const auto& pair : splitHeaderParameters(value)) {
    if (equalsIgnoreCase(pair.name, name)) return pair.value;
  }
  return {};
}

// One pass both escapes and finds out whether quotes are needed: report stays bare, a b becomes "a
// b", and a"b becomes "a\"b", which readQuotedValue turns back. An empty value gives an empty
// result even with `forceQuotes`.
Bytes quoteParameterValue(BytesView value, bool forceQuotes, HeaderQuoting quoting) {
  if (value.empty()) return {};
  // With the other types a carriage return still forces quotes, being a control character, but
  // gets no backslash.
  const bool escapeCarriageReturn =
      quoting == HeaderQuoting::Rfc822 || quoting == HeaderQuoting::Mime;
  Bytes escaped;
  bool needsQuotes = forceQuotes;
  for (const char c : value) {
    if (c == '"' || c == '\\' || (c == '\r' && escapeCarriageReturn)) {
      escaped += '\\';
      needsQuotes = true;
    } else if (isParameterSpecial(c, quoting)) {
      needsQuotes = true;
    }
    escaped += c;
  }
  return needsQuotes ? '"' + escaped + '"' : escaped;
}

ReplacedHeaderParameter replaceHeaderParameter(BytesView value, std::string_view name,
                                               BytesView newValue, HeaderQuoting quoting) {
  auto pairs = splitHeaderParameters(value);
  const auto found = std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) {
    return equalsIgnoreCase(pair.name, name);
  });
  ReplacedHeaderParameter result;
  // Copied here because the entry is overwritten or erased below.
  if (found != pairs.end()) result.oldValue = found->value;

  // A value of white space alone removes the parameter too; any other is stored untrimmed.
  if (!trim(newValue).empty()) {
    if (found != pairs.end()) {
      // Replacing in place keeps the parameter's position and its `quoted` flag, so a value that
      // had quotes is written with them again.
      found->value = Bytes(newValue);
    } else {
      pairs.push_back({Bytes(name), Bytes(newValue), false});
    }
  } else if (found == pairs.end()) {
    // There is nothing to remove, so the value goes back byte for byte instead of through the
    // rebuild, which would change its spacing and quoting.
    result.value = Bytes(value);
    return result;
  } else {
    pairs.erase(found);
  }

  const Bytes mainValue = headerMainValue(value);
  // Parameters are not written without a main value: `value` stays empty, while `oldValue` is
  // still reported.
  if (mainValue.empty()) return result;
  result.value = mainValue;
  for (const auto& pair : pairs) {
    result.value += "; " + pair.name + "=" + quoteParameterValue(pair.value, pair.quoted, quoting);
  }
  return result;
}

bool isMediaType(BytesView value, std::string_view type) {
  const Bytes mainValue = headerMainValue(value);
  if (type.find('/') != std::string_view::npos) return equalsIgnoreCase(mainValue, type);
  // The size test comes first because it makes the index valid. The "/" test lets "text" match
  // text/plain but not textual/plain.
  return mainValue.size() > type.size() && mainValue[type.size()] == '/' &&
         equalsIgnoreCase(BytesView(mainValue).substr(0, type.size()), type);
}

bool isAnyMediaType(BytesView value, std::initializer_list<std::string_view> types) {
  return std::any_of(types.begin(), types.end(),
                     [&](std::string_view type) { return isMediaType(value, type); });
}

bool headerValueIs(BytesView value, std::string_view word) {
  return equalsIgnoreCase(headerMainValue(value), word);
}

bool headerValueIn(BytesView value, std::initializer_list<std::string_view> words) {
  const Bytes mainValue = headerMainValue(value);
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return equalsIgnoreCase(mainValue, word); });
}

const text::TextEncoding& encodingForContentType(BytesView contentType) {
  return text::encodingForCharset(headerParameter(contentType, "charset"));
}

}  // namespace lettora::mime
