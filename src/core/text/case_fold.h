// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/bytes.h"

namespace lettora::text {

// The simple upper-case mapping of one character (Unicode's, whatever locale the user has).
char32_t upperCase(char32_t c);

// The text with every character upper-cased; malformed bytes stay as they are.
std::string upperCaseUtf8(std::string_view text);
// The same into `out`, which keeps its capacity for the next text; false when the text held
// malformed bytes.
bool upperCaseUtf8(std::string_view text, std::string& out);

// Compares the upper-cased characters of a and b, at most the first `limit` characters of
// each: negative, zero or positive. A malformed byte compares as itself, after every character.
int compareIgnoreCase(std::string_view a, std::string_view b,
                      std::size_t limit = std::string_view::npos);

}  // namespace lettora::text
