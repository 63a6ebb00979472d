// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/date_time.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace lettora {

int localUtcOffsetAt(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

DateTime DateTime::fromUtcSeconds(std::int64_t unixSeconds) {
  DateTime result;
  result.m_utcSeconds = unixSeconds;
  result.m_offsetSeconds = localUtcOffsetAt(unixSeconds);
  return result;
}

double DateTime::dayCount() const {
  if (isEmpty()) return 0;
  constexpr std::int64_t kSecondsPerDay = 86400;
  constexpr std::int64_t kDaysFrom1899To1970 = 25569;
  const std::int64_t localSeconds = *m_utcSeconds + m_offsetSeconds;
  return static_cast<double>(kDaysFrom1899To1970) +
         static_cast<double>(localSeconds) / static_cast<double>(kSecondsPerDay);
}

std::string DateTime::toIso8601() const {
  if (isEmpty()) return {};
  const std::time_t local = static_cast<std::time_t>(*m_utcSeconds + m_offsetSeconds);
  std::tm parts{};
  gmtime_r(&local, &parts);
  const int offsetMinutes = std::abs(m_offsetSeconds) / 60;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d",
                parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                parts.tm_min, parts.tm_sec, m_offsetSeconds < 0 ? '-' : '+', offsetMinutes / 60,
                offsetMinutes % 60);
  return buffer;
}

}  // namespace lettora
