// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace lettora::text {

// A whole number with its thousands grouped by the separator of the user's LC_NUMERIC
// (LC_ALL, else LC_NUMERIC, else LANG); "," when that locale has none, as the C locale.
std::string groupedNumber(std::int64_t value);
// The same with a given separator.
std::string groupedNumber(std::int64_t value, std::string_view separator);

}  // namespace lettora::text
