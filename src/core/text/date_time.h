// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace lettora {

// A point in time as the user sees it: the instant (seconds since 1970 UTC) together with the
// local UTC offset the C library applies at that instant (TZ is honoured). The empty value
// means "no date" and sorts before every date.
class DateTime {
 public:
  DateTime() = default;

  static DateTime fromUtcSeconds(std::int64_t unixSeconds);

  bool isEmpty() const { return !m_utcSeconds.has_value(); }
  explicit operator bool() const { return !isEmpty(); }

  // Only meaningful when not empty.
  std::int64_t utcSeconds() const { return m_utcSeconds.value_or(0); }
  int utcOffsetSeconds() const { return m_offsetSeconds; }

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
  std::optional<std::int64_t> m_utcSeconds;
  int m_offsetSeconds = 0;
};

// The local UTC offset in seconds that the C library applies at the given instant.
int localUtcOffsetAt(std::int64_t unixSeconds);

}  // namespace lettora
