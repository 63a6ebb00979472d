// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/bytes.h"
#include "text/date_time.h"

namespace lettora::mime {

// Month number 1..12 of an English month name or abbreviation, or of one of the other European
// languages mails are commonly dated in, ignoring case; 0 when the name is not known.
int monthFromName(std::string_view name);
// "Sun" .. "Sat", ignoring case.
bool isDayName(std::string_view name);

// The offset from UTC in seconds (positive east of UTC) of the zone at the start of `zone`:
// "+0100", "+01:00", "+01" or a zone name such as "CET". 0 for anything else.
int zoneOffset(std::string_view zone);

// A date and time as a mail writes them, before the zone is applied.
struct WrittenDate {
  CalendarTime time;
  std::string zone;  // what followed the time: the zone part, possibly empty
};

// ISO 8601 forms "2021", "2021-01", "2021-01-05", "2021-01-05T10:00Z",
// "2021-01-05T10:00:00+01:00" and "2021-01-05T10:00:00.5Z" (the fraction is read and dropped).
// Nothing when the text does not have one of these shapes or is not a real date and time.
std::optional<WrittenDate> parseIsoDateTime(std::string_view text);

// The date and time of a Date field: RFC 5322 dates and the common deviations from them (day
// and month in either order, "-" between the date fields, two- and three-digit years, the year
// after the time, AM and PM, "." between the time fields, month names of other languages), or
// an ISO 8601 date-time. Nothing when the text cannot be read.
std::optional<WrittenDate> parseMailDate(std::string_view text);

// The instant of a raw Date field value, in local time; empty when it cannot be read. 8-bit
// text is read as UTF-8 when valid, else as windows-1252.
DateTime mailDateToLocal(BytesView value);

// The Date field for a date: "Tue, 5 Jan 2021 10:00:00 +0100", in local time with the local
// offset in effect at that date. An empty date stands for the current time.
std::string formatMailDate(const DateTime& date);

}  // namespace lettora::mime
