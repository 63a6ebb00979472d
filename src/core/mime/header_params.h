// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "mime/header_quoting.h"
#include "text/bytes.h"
#include "text/encoding.h"

namespace lettora::mime {

struct HeaderParameterPair {
  Bytes name;
  Bytes value;
  bool quoted = false;

  friend bool operator==(const HeaderParameterPair&, const HeaderParameterPair&) = default;
};

// The text before the first ";" (quotes do not protect it), trimmed.
Bytes headerMainValue(BytesView value);

// The "name=value" pairs after the main value, in order; RFC 2231 names stay literal. An
// unquoted value ends at ";", white space or a control character: mail in the wild writes
// values such as "----=_Part_1" unquoted, whatever the quoting type would require.
std::vector<HeaderParameterPair> splitHeaderParameters(BytesView value);

// The value of the first parameter of that name (ignoring case); empty when absent.
Bytes headerParameter(BytesView value, std::string_view name);

struct ReplacedHeaderParameter {
  Bytes value;     // the rebuilt header value
  Bytes oldValue;  // the parameter's value before
};
// Sets (non-empty newValue) or removes (empty newValue) one parameter.
ReplacedHeaderParameter replaceHeaderParameter(BytesView value, std::string_view name,
                                               BytesView newValue, HeaderQuoting quoting);

Bytes quoteParameterValue(BytesView value, bool forceQuotes, HeaderQuoting quoting);

// The RFC 2231 form of a parameter ("name*=charset'lang'%XX", or the continuations "name*0",
// "name*1*", ...) as text; empty when the value has none.
std::string rfc2231Parameter(BytesView value, std::string_view name);

// True when the main value starts with type + "/" (type given without "/") or equals type.
bool isMediaType(BytesView value, std::string_view type);
bool isAnyMediaType(BytesView value, std::initializer_list<std::string_view> types);
bool headerValueIs(BytesView value, std::string_view word);
bool headerValueIn(BytesView value, std::initializer_list<std::string_view> words);

// The encoding of the "charset" parameter of a Content-Type value.
const text::TextEncoding& encodingForContentType(BytesView contentType);

}  // namespace lettora::mime
