// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/locale.h"

#include <langinfo.h>
#include <string.h>

#include <ctime>

#include "error.h"
#include "text/case_fold.h"
#include "text/number_format.h"
#include "text/utf8.h"

namespace lettora::text {
namespace {

constexpr std::string_view kDefaultSeparator = ",";

locale_t created(int mask, const char* name) {
  return newlocale(mask, name, static_cast<locale_t>(0));
}

// The category's locale that the environment names, the C locale when it is not installed.
locale_t fromEnvironmentOrC(int mask) {
  if (const locale_t locale = created(mask, "")) return locale;
  return created(mask, "C");
}

std::string thousandsSeparatorOf(locale_t numeric) {
  const std::string separator = nl_langinfo_l(THOUSEP, numeric);
  return separator.empty() ? std::string(kDefaultSeparator) : separator;
}

int sign(int value) {
  return (value > 0) - (value < 0);
}

}  // namespace

Locale::Locale(Handle collation, std::string thousandsSeparator, Handle time)
    : m_collation(std::move(collation)),
      m_thousandsSeparator(std::move(thousandsSeparator)),
      m_time(std::move(time)) {}

Locale Locale::fromEnvironment() {
  const Handle numeric(fromEnvironmentOrC(LC_NUMERIC_MASK));
  return Locale(Handle(fromEnvironmentOrC(LC_COLLATE_MASK)), thousandsSeparatorOf(numeric.get()),
                Handle(fromEnvironmentOrC(LC_TIME_MASK)));
}

const Locale& Locale::classic() {
  static const Locale c("C");
  return c;
}

Locale::Locale(const std::string& name)
    : m_collation(created(LC_COLLATE_MASK, name.c_str())),
      m_time(created(LC_TIME_MASK, name.c_str())) {
  const Handle numeric(created(LC_NUMERIC_MASK, name.c_str()));
  if (!m_collation || !m_time || !numeric) throw Error("Locale " + name + " is not installed.");
  m_thousandsSeparator = thousandsSeparatorOf(numeric.get());
}

int Locale::compare(const std::string& a, const std::string& b) const {
  return sign(strcoll_l(a.c_str(), b.c_str(), m_collation.get()));
}

int Locale::compareIgnoreCase(std::string_view a, std::string_view b) const {
  return compare(upperCaseUtf8(a), upperCaseUtf8(b));
}

std::string Locale::groupedNumber(std::int64_t value) const {
  return text::groupedNumber(value, m_thousandsSeparator);
}

std::string Locale::dateDisplayText(const DateTime& date) const {
  if (date.isEmpty()) return {};
  // The local wall-clock time read as if it were UTC gives the local calendar fields.
  const std::time_t local = static_cast<std::time_t>(date.utcSeconds() + date.utcOffsetSeconds());
  std::tm fields{};
  gmtime_r(&local, &fields);
  const auto formatted = [&](const char* format) {
    char buffer[128];
    const std::size_t length = strftime_l(buffer, sizeof buffer, format, &fields, m_time.get());
    // The locale's own charset is UTF-8 on every current system; anything else stays readable.
    return decodeUtf8OrWindows1252(std::string_view(buffer, length));
  };
  std::string result = formatted("%x");
  if (fields.tm_hour != 0 || fields.tm_min != 0 || fields.tm_sec != 0) {
    result += ' ';
    result += formatted("%X");
  }
  return result;
}

}  // namespace lettora::text
