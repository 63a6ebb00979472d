// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/file_time.h"

namespace lettora::stores {

// Rescales ticks to whole seconds, then moves them to the 1970 epoch.
DateTime fileTimeToDateTime(std::uint64_t fileTime) {
  constexpr std::uint64_t kTicksPerSecond = 10'000'000;
  constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
  constexpr std::int64_t kLastSecondOf9999 = 253'402'300'799;  // 9999-12-31 23:59:59 UTC
  if (fileTime == 0) return {};
  // Dividing first makes any tick count fit the signed type, so times before 1970 become negative
  // instead of wrapping.
  const std::int64_t unixSeconds =
      static_cast<std::int64_t>(fileTime / kTicksPerSecond) - kSecondsFrom1601To1970;
  if (unixSeconds > kLastSecondOf9999) return {};
  return DateTime::fromUtcSeconds(unixSeconds);
}

}  // namespace lettora::stores
