// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "text/encoding.h"

namespace lettora::text {

// The Windows code page of a charset name (IANA names, their aliases and the names Windows
// uses), compared ignoring case; 0 when the name is unknown.
int codePageForCharset(std::string_view name);

// The encoding for decoding or writing text declared with this charset. Never fails: an empty,
// unknown or unusable name gives the 8-bit encoding. The US-ASCII and ISO-8859-1 labels decode
// as the 8-bit encoding does (UTF-8 when valid, otherwise windows-1252), as browsers read them.
const TextEncoding& encodingForCharset(std::string_view name);

// The encoding a user names for the texts of Outlook Express files: a charset name
// ("windows-1251", "koi8-r") or a code page number ("1251"); null when it names none.
const TextEncoding* encodingNamed(std::string_view name);

}  // namespace lettora::text
