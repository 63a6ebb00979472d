// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/number_format.h"

namespace lettora::text {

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
