// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/number_format.h"

#include <langinfo.h>
#include <locale.h>

namespace lettora::text {
namespace {

std::string userThousandsSeparator() {
  const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return ",";
  std::string separator = nl_langinfo_l(THOUSEP, locale);
  freelocale(locale);
  return separator.empty() ? "," : separator;
}

}  // namespace

std::string groupedNumber(std::int64_t value) {
  static const std::string separator = userThousandsSeparator();
  return groupedNumber(value, separator);
}

std::string groupedNumber(std::int64_t value, std::string_view separator) {
  const bool negative = value < 0;
  // Through the unsigned magnitude, so that the smallest value has one too.
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, separator);
  return negative ? "-" + digits : digits;
}

}  // namespace lettora::text
