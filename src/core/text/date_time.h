// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace lettora {

// The fields of a date and a time of day on the proleptic Gregorian calendar.
struct CalendarTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;

  // A real date in the years 1 to 9999 (the range the day-count form holds) and a time of day
  // from 00:00:00 to 23:59:59.
  bool isValid() const;

  friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

// A point in time as the user sees it: the instant (seconds since 1970 UTC) together with the
// local UTC offset the C library applies at that instant (TZ is honoured). The empty value
// means "no date" and sorts before every date.
class DateTime {
 public:
  DateTime() = default;

  static DateTime fromUtcSeconds(std::int64_t unixSeconds);
  // The instant at which clocks that run `utcOffsetSeconds` ahead of UTC show `written`; empty
  // when `written` is not a valid calendar time.
  static DateTime fromCalendar(const CalendarTime& written, int utcOffsetSeconds);
  static DateTime now();

  bool isEmpty() const { return !m_utcSeconds.has_value(); }
  explicit operator bool() const { return !isEmpty(); }

  // Only meaningful when not empty.
  std::int64_t utcSeconds() const { return m_utcSeconds.value_or(0); }
  int utcOffsetSeconds() const { return m_offsetSeconds; }
  // The local date and time; only meaningful when not empty.
  CalendarTime localCalendar() const;
  int localWeekday() const;  // 0 = Sunday .. 6 = Saturday

  // Days since 1899-12-30 00:00 local time, the time of day as fraction; 0 for no date.
  double dayCount() const;

  // "2021-01-05T10:00:00+01:00" in local time; empty for no date.
  std::string toIso8601() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    if (a.isEmpty() || b.isEmpty()) return !a.isEmpty() <=> !b.isEmpty();
    return *a.m_utcSeconds <=> *b.m_utcSeconds;
  }

 private:
  std::int64_t localSeconds() const { return utcSeconds() + m_offsetSeconds; }

  std::optional<std::int64_t> m_utcSeconds;
  int m_offsetSeconds = 0;
};

// The local UTC offset in seconds that the C library applies at the given instant, daylight
// saving time included. Throws Error when the C library cannot tell.
int localUtcOffset(std::int64_t unixSeconds);

// The calendar fields of an instant read as UTC, as gmtime_r gives them (weekday, day of the
// year, zone "GMT"), for years of up to five digits. Computed by the calendar of <chrono>:
// gmtime_r and timegm take the C library's time zone lock on every call, which the threads of
// a listing converting a date per message would share.
std::tm utcCalendarFields(std::int64_t unixSeconds);

}  // namespace lettora
