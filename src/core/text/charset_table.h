// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

namespace lettora::text {

struct CharsetName {
  std::string_view name;
  int codePage;
};

// Every known charset name with the Windows code page it stands for, in lookup order: the IANA
// names and aliases together with the names Windows uses, then the spellings without a hyphen
// that some mailers write ("UTF8"). Names without a usable code page are left out, because an
// unknown name behaves the same.
std::span<const CharsetName> charsetNames();

}  // namespace lettora::text
