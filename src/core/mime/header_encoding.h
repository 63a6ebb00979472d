// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace lettora::mime {

// How header text outside printable ASCII is written as encoded words: the encoding letter
// ('B' or 'Q') and the charset.
struct HeaderEncoding {
  char letter = 'B';
  std::string charset = "UTF-8";

  friend bool operator==(const HeaderEncoding&, const HeaderEncoding&) = default;
};

// The header encoding for the language of a POSIX locale name such as "ru_RU.UTF-8":
// simplified Chinese GB2312, other Chinese Big5, Japanese ISO-2022-JP, Korean csEUCKR,
// Russian KOI8-R, Ukrainian windows-1251, every other language UTF-8.
HeaderEncoding headerEncodingForLocale(std::string_view localeName);

// The header encoding for the language of this process's locale (LC_MESSAGES as set with
// setlocale, or else the LC_ALL, LC_MESSAGES and LANG variables).
HeaderEncoding systemHeaderEncoding();

}  // namespace lettora::mime
