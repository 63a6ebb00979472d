// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "text/date_time.h"

namespace lettora::stores {

// A Windows FILETIME (100-nanosecond ticks since 1601-01-01 UTC) as a date-time with the local
// offset in effect at that instant. 0 and values past the year 9999 give no date.
DateTime fileTimeToDateTime(std::uint64_t fileTime);

}  // namespace lettora::stores
