// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace lettora::mime {

// The offset from UTC in minutes (positive east of UTC) of a time-zone abbreviation such as
// "CET" or "EST", looked up ignoring case; nothing when the name is not known.
std::optional<int> zoneNameOffsetMinutes(std::string_view name);

}  // namespace lettora::mime
