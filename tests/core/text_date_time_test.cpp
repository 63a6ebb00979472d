// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>

#include "text/date_time.h"

namespace lettora {
namespace {

// Instants around the edges the calendar arithmetic must get right: the epoch and the second
// before it, leap days and the days after them, century years with and without a leap day,
// the first and the last second of the years 1 and 9999, and the last year a FILETIME holds;
// then one every 97 days and 7 seconds over four centuries.
std::vector<std::int64_t> instants() {
  std::vector<std::int64_t> seconds = {0,           -1,           951782400,  951868799,
                                       951868800,   -2203891200,  -2203977600, 4107456000,
                                       -62135596800, -62104060801, 253402300799, 253402214400,
                                       910692730085, 1709164800,   1709251199,  -86400};
  for (std::int64_t at = -6311390400; at < 6311390400; at += 97 * 86400 + 7) seconds.push_back(at);
  return seconds;
}

TEST(UtcCalendarFields, AreThoseOfGmtime) {
  for (const std::int64_t seconds : instants()) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm expected{};
    ASSERT_NE(gmtime_r(&time, &expected), nullptr) << seconds;
    const std::tm fields = utcCalendarFields(seconds);
    EXPECT_EQ(fields.tm_year, expected.tm_year) << seconds;
    EXPECT_EQ(fields.tm_mon, expected.tm_mon) << seconds;
    EXPECT_EQ(fields.tm_mday, expected.tm_mday) << seconds;
    EXPECT_EQ(fields.tm_hour, expected.tm_hour) << seconds;
    EXPECT_EQ(fields.tm_min, expected.tm_min) << seconds;
    EXPECT_EQ(fields.tm_sec, expected.tm_sec) << seconds;
    EXPECT_EQ(fields.tm_wday, expected.tm_wday) << seconds;
    EXPECT_EQ(fields.tm_yday, expected.tm_yday) << seconds;
    EXPECT_EQ(fields.tm_isdst, 0) << seconds;
    EXPECT_STREQ(fields.tm_zone, expected.tm_zone) << seconds;
  }
}

// A calendar time at a UTC offset is the instant timegm gives, less the offset.
TEST(DateTimeFromCalendar, IsTheInstantOfTimegm) {
  for (const std::int64_t seconds : instants()) {
    const std::tm fields = utcCalendarFields(seconds);
    const CalendarTime written{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                               fields.tm_hour,        fields.tm_min,     fields.tm_sec};
    if (!written.isValid()) continue;
    std::tm copy = fields;
    const std::int64_t expected = static_cast<std::int64_t>(timegm(&copy));
    for (const int offset : {0, 3600, -34200, 50400}) {
      EXPECT_EQ(DateTime::fromCalendar(written, offset).utcSeconds(), expected - offset)
          << seconds << " at " << offset;
    }
  }
}

}  // namespace
}  // namespace lettora
