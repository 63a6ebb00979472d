// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/date_display.h"

#include <ctime>

#include "text/utf8.h"

namespace lettora::text {
namespace {

std::string formatted(const char* format, const std::tm& fields) {
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &fields);
  // The locale's own charset is UTF-8 on every current system; anything else is kept readable.
  return decodeUtf8OrWindows1252(std::string_view(buffer, length));
}

}  // namespace

std::string dateDisplayText(const DateTime& date) {
  if (date.isEmpty()) return {};
  // The local wall-clock time read as if it were UTC gives the local calendar fields.
  const std::time_t local = static_cast<std::time_t>(date.utcSeconds() + date.utcOffsetSeconds());
  std::tm fields{};
  gmtime_r(&local, &fields);
  std::string result = formatted("%x", fields);
  if (fields.tm_hour != 0 || fields.tm_min != 0 || fields.tm_sec != 0) {
    result += ' ';
    result += formatted("%X", fields);
  }
  return result;
}

}  // namespace lettora::text
