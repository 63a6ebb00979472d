// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/locale.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "error.h"
#include "fixtures/scoped_environment.h"
#include "fixtures/scoped_time_zone.h"

namespace lettora::text {
namespace {

// The dates are shown in local time: the tests pin the zone, and their instants are 2021-01-05
// 10:00 and 2021-07-01 00:00 in Berlin.
class LocaleTest : public testing::Test {
 protected:
  const fixtures::ScopedTimeZone m_zone{"Europe/Berlin"};
  const DateTime m_morning = DateTime::fromUtcSeconds(1609837200);
  const DateTime m_midnight = DateTime::fromUtcSeconds(1625090400);
};

TEST_F(LocaleTest, ClassicHasShortDateAndTimeWithoutTheTimeAtMidnightAndCommaGroups) {
  const Locale& c = Locale::classic();
  EXPECT_EQ(c.dateDisplayText({}), "");
  EXPECT_EQ(c.dateDisplayText(m_morning), "01/05/21 10:00:00");
  EXPECT_EQ(c.dateDisplayText(m_midnight), "07/01/21");
  EXPECT_EQ(c.groupedNumber(1234567), "1,234,567");
  EXPECT_LT(c.compare("Zebra", "apple"), 0);  // byte order
}

// Two locales side by side in one process, which the process's global locale could not give.
TEST_F(LocaleTest, NamedOnesFormatTheSameSizeAndDateEachInItsOwnWay) {
  std::optional<Locale> english, german;
  try {
    english.emplace("en_US.UTF-8");
    german.emplace("de_DE.UTF-8");
  } catch (const Error&) {
    GTEST_SKIP() << "en_US.UTF-8 or de_DE.UTF-8 is not installed (scripts/setup generates them)";
  }
  EXPECT_EQ(english->groupedNumber(1234567), "1,234,567");
  EXPECT_EQ(german->groupedNumber(1234567), "1.234.567");
  EXPECT_EQ(english->dateDisplayText(m_morning), "01/05/2021 10:00:00 AM");
  EXPECT_EQ(german->dateDisplayText(m_morning), "05.01.2021 10:00:00");
  EXPECT_GT(english->compare("Zebra", "apple"), 0);  // alphabet order
}

// The date and time as strftime's %x and %X write them in the locale, midnight without time.
std::string strftimeDisplay(const std::string& name, const DateTime& date) {
  const locale_t time = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0));
  const std::time_t local = static_cast<std::time_t>(date.utcSeconds() + date.utcOffsetSeconds());
  std::tm fields{};
  gmtime_r(&local, &fields);
  const auto formatted = [&](const char* format) {
    char buffer[128];
    return std::string(buffer, strftime_l(buffer, sizeof buffer, format, &fields, time));
  };
  std::string text = formatted("%x");
  if (fields.tm_hour != 0 || fields.tm_min != 0 || fields.tm_sec != 0) text += " " + formatted("%X");
  freelocale(time);
  return text;
}

// Dates with one-digit fields, years of fewer than four digits, midnight and the last second.
TEST_F(LocaleTest, DatesAreWrittenAsStrftimeWritesThemInEveryInstalledLocale) {
  const std::int64_t instants[] = {1609837200, 1625090400, -30578688000, -62135596800 + 86399,
                                   253402300799, 1};
  for (const char* name : {"C", "C.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"}) {
    std::optional<Locale> locale;
    try {
      locale.emplace(name);
    } catch (const Error&) {
      continue;
    }
    for (const std::int64_t seconds : instants) {
      const DateTime date = DateTime::fromUtcSeconds(seconds);
      EXPECT_EQ(locale->dateDisplayText(date), strftimeDisplay(name, date))
          << name << " at " << seconds;
    }
  }
}

TEST(Locale, NotInstalledIsAnError) {
  EXPECT_THROW(Locale("xx_NOWHERE.UTF-8"), Error);
}

// Each category is read from its own variable, LANG filling in the rest; a name that is not
// installed falls back to the C locale.
TEST_F(LocaleTest, FromEnvironmentReadsEachCategoryOnItsOwn) {
  try {
    Locale("de_DE.UTF-8");
  } catch (const Error&) {
    GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/setup generates it)";
  }
  const fixtures::ScopedEnvironment environment({{"LC_ALL", std::nullopt},
                                                 {"LC_NUMERIC", "de_DE.UTF-8"},
                                                 {"LC_TIME", "xx_NOWHERE.UTF-8"},
                                                 {"LC_COLLATE", std::nullopt},
                                                 {"LANG", "en_US.UTF-8"}});
  const Locale locale = Locale::fromEnvironment();
  EXPECT_EQ(locale.groupedNumber(1234567), "1.234.567");
  EXPECT_EQ(locale.dateDisplayText(m_morning), "01/05/21 10:00:00");
  EXPECT_GT(locale.compare("Zebra", "apple"), 0);
}

}  // namespace
}  // namespace lettora::text
