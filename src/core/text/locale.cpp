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

// Appends a strftime form that has only numeric conversions, which read no locale data, and
// tells whether it could; any other form is left to strftime.
bool appendNumericForm(std::string& out, std::string_view form, const std::tm& fields) {
  const auto twoDigits = [&](int value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
  };
  const int year = fields.tm_year + 1900;
  if (year < 0) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] != '%') {
      out += form[i];
      continue;
    }
    if (++i == form.size()) return false;
    switch (form[i]) {
      case 'd': twoDigits(fields.tm_mday); break;
      case 'm': twoDigits(fields.tm_mon + 1); break;
      case 'y': twoDigits(year % 100); break;
      case 'Y': out += std::to_string(year); break;
      case 'H': twoDigits(fields.tm_hour); break;
      case 'M': twoDigits(fields.tm_min); break;
      case 'S': twoDigits(fields.tm_sec); break;
      case '%': out += '%'; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

Locale::Locale(Handle collation, std::string thousandsSeparator, Handle time)
    : m_collation(std::move(collation)),
      m_thousandsSeparator(std::move(thousandsSeparator)),
      m_time(std::move(time)) {
  takeTimeForms();
}

void Locale::takeTimeForms() {
  m_dateForm = nl_langinfo_l(D_FMT, m_time.get());
  m_timeForm = nl_langinfo_l(T_FMT, m_time.get());
}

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
  takeTimeForms();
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
  const std::tm fields = utcCalendarFields(date.utcSeconds() + date.utcOffsetSeconds());
  const auto formatted = [&](const char* format, const std::string& form) {
    // Most locales' forms are numbers only: written directly, at a fraction of strftime's cost.
    std::string direct;
    if (appendNumericForm(direct, form, fields)) return decodeUtf8OrWindows1252(direct);
    char buffer[128];
    const std::size_t length = strftime_l(buffer, sizeof buffer, format, &fields, m_time.get());
    // The locale's own charset is UTF-8 on every current system; anything else stays readable.
    return decodeUtf8OrWindows1252(std::string_view(buffer, length));
  };
  std::string result = formatted("%x", m_dateForm);
  if (fields.tm_hour != 0 || fields.tm_min != 0 || fields.tm_sec != 0) {
    result += ' ';
    result += formatted("%X", m_timeForm);
  }
  return result;
}

}  // namespace lettora::text
