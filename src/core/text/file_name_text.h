// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace lettora::text {

// The text after the last of `delimiters` in `name`; the whole name when it holds none.
std::string_view afterLastDelimiter(std::string_view name, std::string_view delimiters);

// `name` with every control character (C0, DEL, and C1 written as UTF-8) and every byte of
// `unfit` replaced by `replacement`, one for each character; every other character stays.
std::string replaceUnfitCharacters(std::string_view name, std::string_view unfit,
                                   char replacement);

}  // namespace lettora::text
