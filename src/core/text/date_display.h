// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "text/date_time.h"

namespace lettora::text {

// A date as lists and message windows show it: the user's short date, a blank and the long
// time (the locale's LC_TIME representations); the time is left out when it is exactly
// midnight. Empty for no date.
std::string dateDisplayText(const DateTime& date);

}  // namespace lettora::text
