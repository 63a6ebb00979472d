// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/date_time.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "error.h"

namespace lettora {
namespace {

// Turns instants into calendar fields and back by counting days since 1970 with <chrono>, asking
// the C library only for the local UTC offset. Dates built from a calendar or the clock end in
// fromUtcSeconds, which stores that offset beside the instant. The local readings add the offset
// and treat the sum as UTC, so they need no further time zone lookup.
constexpr std::int64_t kSecondsPerDay = 86400;

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12 because it indexes the table; isValid tests it before calling here.
int daysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Rounds toward minus infinity, for b > 0 as used here: -1 / 86400 truncates to 0, but the
// remainder and differing signs subtract 1, so the second before 1970 belongs to day -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}  // namespace

bool CalendarTime::isValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
         minute <= 59 && second >= 0 && second <= 59;
}

int localUtcOffset(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) {
    throw Error("Failed attempting to retrieve time zone information.");
  }
  return static_cast<int>(local.tm_gmtoff);
}

std::tm utcCalendarFields(std::int64_t unixSeconds) {
  using namespace std::chrono;
  // Rounding down keeps secondOfDay within 0 to 86399 before 1970 too: -1 gives day -1 and second
  // 86399, which is 23:59:59.
  const sys_days day = floor<days>(sys_seconds{seconds{unixSeconds}});
  const year_month_day date{day};
  const std::int64_t secondOfDay =
      unixSeconds - std::int64_t{day.time_since_epoch().count()} * kSecondsPerDay;
  std::tm fields{};
  fields.tm_year = static_cast<int>(date.year()) - 1900;
  fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  fields.tm_hour = static_cast<int>(secondOfDay / 3600);
  fields.tm_min = static_cast<int>(secondOfDay / 60 % 60);
  fields.tm_sec = static_cast<int>(secondOfDay % 60);
  fields.tm_wday = static_cast<int>(weekday{day}.c_encoding());
  fields.tm_yday = static_cast<int>((day - sys_days{date.year() / January / 1}).count());
  fields.tm_zone = "GMT";
  return fields;
}

DateTime DateTime::fromUtcSeconds(std::int64_t unixSeconds) {
  DateTime result;
  result.m_utcSeconds = unixSeconds;
  result.m_offsetSeconds = localUtcOffset(unixSeconds);
  return result;
}

DateTime DateTime::fromCalendar(const CalendarTime& written, int utcOffsetSeconds) {
  if (!written.isValid()) return {};
  using namespace std::chrono;
  const sys_days day{year{written.year} / static_cast<unsigned>(written.month) /
                     static_cast<unsigned>(written.day)};
  const std::int64_t seconds = std::int64_t{day.time_since_epoch().count()} * kSecondsPerDay +
                               written.hour * 3600 + written.minute * 60 + written.second;
  // The given offset only fixes the instant and is not kept: 10:00 written at +3600 becomes 09:00
  // UTC, then gets the user's own offset for that instant.
  return fromUtcSeconds(seconds - utcOffsetSeconds);
}

DateTime DateTime::now() {
  const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
  return fromUtcSeconds(std::chrono::duration_cast<std::chrono::seconds>(since1970).count());
}

CalendarTime DateTime::localCalendar() const {
  const std::tm parts = utcCalendarFields(localSeconds());
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

// Day 0 gives 4. The final + 7 and % 7 lift negative remainders: day -5 gives -1, then 6, a
// Saturday.
int DateTime::localWeekday() const {
  // 1970-01-01 was a Thursday.
  return static_cast<int>((floorDiv(localSeconds(), kSecondsPerDay) + 4) % 7 + 7) % 7;
}

double DateTime::dayCount() const {
  if (isEmpty()) return 0;
  constexpr std::int64_t kDaysFrom1899To1970 = 25569;
  return static_cast<double>(kDaysFrom1899To1970) +
         static_cast<double>(localSeconds()) / static_cast<double>(kSecondsPerDay);
}

std::string DateTime::toIso8601() const {
  if (isEmpty()) return {};
  const CalendarTime local = localCalendar();
  const int offsetMinutes = std::abs(m_offsetSeconds) / 60;
  // Larger years or offset hours would overrun their fixed places in the template below.
  if (local.year >= 0 && local.year <= 9999 && offsetMinutes < 100 * 60) {
    // The usual case, written digit by digit: a listing writes one date per message.
    std::string out = "0000-00-00T00:00:00+00:00";
    // Writes digits leftwards from just before `end` and stops when the value runs out, so the
    // template's zeros serve as padding: put(7, 1) sets index 6 and leaves the 0 at index 5.
    const auto put = [&](std::size_t end, int value) {
      for (std::size_t at = end; value != 0; value /= 10) out[--at] = static_cast<char>('0' + value % 10);
    };
    put(4, local.year);
    put(7, local.month);
    put(10, local.day);
    put(13, local.hour);
    put(16, local.minute);
    put(19, local.second);
    if (m_offsetSeconds < 0) out[19] = '-';
    put(22, offsetMinutes / 60);
    put(25, offsetMinutes % 60);
    return out;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.year,
                local.month, local.day, local.hour, local.minute, local.second,
                m_offsetSeconds < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
  return buffer;
}

}  // namespace lettora
