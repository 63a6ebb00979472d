// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lettora::text {

// A whole number with its thousands grouped by `separator`.
std::string groupedNumber(std::int64_t value, std::string_view separator);

}  // namespace lettora::text
