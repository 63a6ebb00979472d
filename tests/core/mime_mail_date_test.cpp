// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixtures/row_name.h"
#include "fixtures/scoped_time_zone.h"
#include "mime/mail_date.h"

namespace lettora::mime {
namespace {

using fixtures::rowName;
using fixtures::ScopedTimeZone;

// month counts from 1; 0 means that the text names no month.
struct MonthCase : fixtures::NamedRow {
  const char* text;
  int month;
};

class MonthFromName : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthFromName, FindsTheFirstMatchingColumn) {
  EXPECT_EQ(monthFromName(GetParam().text), GetParam().month);
}

// Only a whole name matches, so "Janu" gives 0 although it begins a month name, and "Mär" gives 0
// while "märz" and "Mrz" give 3. Case is ignored beyond ASCII too, as "MÄRZ" shows.
INSTANTIATE_TEST_SUITE_P(
    Table, MonthFromName,
    ::testing::Values(MonthCase{"EnglishShort", "jan", 1}, MonthCase{"EnglishLong", "September", 9},
                      MonthCase{"Sept", "SEPT", 9}, MonthCase{"AustrianJaen", "jän", 1},
                      MonthCase{"GermanShort", "Mrz", 3}, MonthCase{"GermanUmlaut", "märz", 3},
                      MonthCase{"GermanUpperUmlaut", "MÄRZ", 3}, MonthCase{"GermanMai", "Mai", 5},
                      MonthCase{"SpanishShort", "Dbre", 12},
                      MonthCase{"SpanishLong", "septiembre", 9}, MonthCase{"ItalianAb", "ab", 4},
                      MonthCase{"ItalianSet", "Set", 9}, MonthCase{"DutchShort", "mrt", 3},
                      MonthCase{"DutchLong", "Maart", 3}, MonthCase{"FrenchShort", "aoû", 8},
                      MonthCase{"FrenchLong", "Décembre", 12}, MonthCase{"FrenchFevr", "févr", 2},
                      MonthCase{"FrenchJui", "jui", 7}, MonthCase{"SlovenianShort", "avg", 8},
                      MonthCase{"SlovenianLong", "Junji", 6},
                      MonthCase{"MaerWithoutZIsUnknown", "Mär", 0},
                      MonthCase{"EmptyCellMatchesNothing", "", 0},
                      MonthCase{"PrefixIsNoMatch", "Janu", 0}, MonthCase{"Number", "01", 0}),
    rowName<MonthCase>);

// The length has to fit as well: two letters or the full name of a day are no match, although
// parseMailDate does read a date that begins with "Tuesday,".
TEST(DayName, ComparesTheSevenEnglishAbbreviationsIgnoringCase) {
  EXPECT_TRUE(isDayName("Sun"));
  EXPECT_TRUE(isDayName("sat"));
  EXPECT_TRUE(isDayName("WED"));
  EXPECT_FALSE(isDayName("Mo"));
  EXPECT_FALSE(isDayName("Tuesday"));
}

// Offsets are in minutes here, positive east of UTC; the test multiplies by 60 because zoneOffset
// gives seconds.
struct ZoneCase : fixtures::NamedRow {
  const char* text;
  int offsetMinutes;
};

class ZoneOffset : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneOffset, ReadsNumericOffsetsAndZoneNames) {
  EXPECT_EQ(zoneOffset(GetParam().text), GetParam().offsetMinutes * 60);
}

// The sign covers hours and minutes together: -0330 is -(3 * 60 + 30) = -210. Hours take two
// digits, so +1:00 gives 0, as do the out-of-range +2500 and +0160. Names are matched without
// regard to case, and an ambiguous one has a single fixed meaning: IST is 60 and CST is -360. An
// unknown name, an empty text and a real Z all give 0, so the result does not tell an unreadable
// zone from UTC.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoneOffset,
    ::testing::Values(ZoneCase{"PlusHhmm", "+0100", 60}, ZoneCase{"MinusHhmm", "-0500", -300},
                      ZoneCase{"MinusWithMinutes", "-0330", -210},
                      ZoneCase{"WithColon", "+05:45", 345}, ZoneCase{"HoursOnly", "-03", -180},
                      ZoneCase{"CommentAfterOffset", "  +0200 (CEST)", 120},
                      ZoneCase{"HoursAbove23", "+2500", 0}, ZoneCase{"MinutesAbove59", "+0160", 0},
                      ZoneCase{"TooLong", "+01000", 0}, ZoneCase{"ColonMisplaced", "+1:00", 0},
                      ZoneCase{"Est", "EST", -300}, ZoneCase{"EdtLowerCase", "edt", -240},
                      ZoneCase{"Cst", "CST", -360}, ZoneCase{"Ist", "IST", 60},
                      ZoneCase{"ChST", "ChST", 600}, ZoneCase{"ChstUpperCase", "CHST", 600},
                      ZoneCase{"Nepal", "NPT", 345}, ZoneCase{"Marquesas", "MART", -570},
                      ZoneCase{"Chatham", "CHADT", 825}, ZoneCase{"MilitaryA", "A", 60},
                      ZoneCase{"MilitaryY", "Y", -720}, ZoneCase{"Zulu", "Z", 0},
                      ZoneCase{"NameWithOffset", "GMT+2", 0}, ZoneCase{"UnknownName", "XYZ", 0},
                      ZoneCase{"Empty", "", 0}),
    rowName<ZoneCase>);

// zone is the rest expected after the date and time, still as text; rows that leave it out expect
// an empty one.
struct DateCase : fixtures::NamedRow {
  const char* text;
  std::optional<CalendarTime> time;  // nothing: the text is rejected
  const char* zone = "";
};

class ParseMailDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(ParseMailDate, ReadsTheDateAsWrittenAndLeavesTheZone) {
  const DateCase& row = GetParam();
  const std::optional<WrittenDate> parsed = parseMailDate(row.text);
  // Accepted and rejected rows share this test. A mismatch stops it here and a rejected row leaves
  // on the next line, so neither optional is read while empty.
  ASSERT_EQ(parsed.has_value(), row.time.has_value());
  if (!parsed) return;
  // The time is compared as it stands in the text: "10:00:00 +0100" stays 10 o'clock, and applying
  // the zone is left to mailDateToLocal.
  EXPECT_EQ(parsed->time, *row.time);
  EXPECT_EQ(parsed->zone, row.zone);
}

// Year 49 gets 2000 added, while 50, 99 and 101 get 1900, which makes 2049, 1950, 1999 and 2001.
// PM adds 12 hours except at 12, so 10:00 PM is 22:00 and 12:30 PM stays; 12:30 AM becomes 0:30. A
// zone after PM is lost. ISO text may stop at the year, month or day, with the missing parts set
// to the first and to midnight, and a fraction of a second is dropped.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseMailDate,
    ::testing::Values(
        DateCase{"Rfc5322", "Tue, 5 Jan 2021 10:00:00 +0100", CalendarTime{2021, 1, 5, 10, 0, 0},
                 "+0100"},
        DateCase{"SurroundingSpace", "  Sat, 31 Dec 2005 23:59:59 -0000 \r\n",
                 CalendarTime{2005, 12, 31, 23, 59, 59}, "-0000"},
        DateCase{"NoSpaceAfterComma", "Tue,5 Jan 2021 10:00:00 GMT",
                 CalendarTime{2021, 1, 5, 10, 0, 0}, "GMT"},
        DateCase{"LongDayName", "Tuesday, 5 Jan 2021 10:00 (CET)",
                 CalendarTime{2021, 1, 5, 10, 0, 0}, "(CET)"},
        DateCase{"MonthBeforeDay", "Fri, Sep 7 2001 10:00:00 -0500",
                 CalendarTime{2001, 9, 7, 10, 0, 0}, "-0500"},
        DateCase{"YearAfterTime", "Tue Sep 7 10:00:00 2001", CalendarTime{2001, 9, 7, 10, 0, 0}},
        DateCase{"DashDelimiter", "5-Jan-21 10:00:00", CalendarTime{2021, 1, 5, 10, 0, 0}},
        DateCase{"DashDelimiterWithoutTime", "5-Jan-2021", CalendarTime{2021, 1, 5, 0, 0, 0}},
        DateCase{"TwoDigitYear49", "5 Jan 49", CalendarTime{2049, 1, 5, 0, 0, 0}},
        DateCase{"TwoDigitYear50", "5 Jan 50", CalendarTime{1950, 1, 5, 0, 0, 0}},
        DateCase{"TwoDigitYear99", "5 Jan 99", CalendarTime{1999, 1, 5, 0, 0, 0}},
        DateCase{"ThreeDigitYear", "5 Jan 101", CalendarTime{2001, 1, 5, 0, 0, 0}},
        DateCase{"DayNotANumberCountsAsFirst", "x. Jan 2021", CalendarTime{2021, 1, 1, 0, 0, 0}},
        DateCase{"LeapDay", "29 Feb 2000", CalendarTime{2000, 2, 29, 0, 0, 0}},
        DateCase{"GermanWithDots", "01 März 2010 10.30.00 +0100",
                 CalendarTime{2010, 3, 1, 10, 30, 0}, "+0100"},
        DateCase{"PmDropsTheZone", "Mon, 01 Feb 2010 10:00:00 PM +0100",
                 CalendarTime{2010, 2, 1, 22, 0, 0}},
        DateCase{"TwelvePm", "Mon, 01 Feb 2010 12:30:00 PM", CalendarTime{2010, 2, 1, 12, 30, 0}},
        DateCase{"TwelveAm", "Mon, 01 Feb 2010 12:30:00 AM", CalendarTime{2010, 2, 1, 0, 30, 0}},
        DateCase{"NamedZone", "Mon, 01 Feb 2010 10:00:00 EST", CalendarTime{2010, 2, 1, 10, 0, 0},
                 "EST"},
        DateCase{"IsoWithSeconds", "2021-01-05T10:00:00Z", CalendarTime{2021, 1, 5, 10, 0, 0}, "Z"},
        DateCase{"IsoWithoutSeconds", "2021-01-05T10:00Z", CalendarTime{2021, 1, 5, 10, 0, 0}, "Z"},
        DateCase{"IsoFraction", "2021-01-05T10:00:00.250+01:00", CalendarTime{2021, 1, 5, 10, 0, 0},
                 "+01:00"},
        DateCase{"IsoDate", "2021-01-05", CalendarTime{2021, 1, 5, 0, 0, 0}},
        DateCase{"IsoMonth", "2021-07", CalendarTime{2021, 7, 1, 0, 0, 0}},
        DateCase{"IsoYear", "2021", CalendarTime{2021, 1, 1, 0, 0, 0}}),
    rowName<DateCase>);

// An ISO text with a time needs something after it: "2021-01-05T10:00:00" fails where the same
// text with Z is read. A fraction of four digits fails, one of three is accepted. Days are checked
// against the month with the century rule for leap years: 29 February exists in 2000 but not in
// 1900. Hour 24 and minute 60 are refused rather than carried over into the next unit.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseMailDate,
    ::testing::Values(DateCase{"Empty", "", std::nullopt}, DateCase{"Blank", " \t ", std::nullopt},
                      DateCase{"IsoNothingAfterSeconds", "2021-01-05T10:00:00", std::nullopt},
                      DateCase{"IsoNothingAfterMinutes", "2021-01-05T10:00", std::nullopt},
                      DateCase{"IsoFractionAtEnd", "2021-01-05T10:00:00.5", std::nullopt},
                      DateCase{"IsoFractionTooLong", "2021-01-05T10:00:00.1000Z", std::nullopt},
                      DateCase{"IsoMonth13", "2021-13-05", std::nullopt},
                      DateCase{"Feb31", "31 Feb 2010", std::nullopt},
                      DateCase{"NoLeapDay", "29 Feb 1900", std::nullopt},
                      DateCase{"MaerIsNoMonth", "01 Mär 2010", std::nullopt},
                      DateCase{"NoYear", "5 Jan", std::nullopt},
                      DateCase{"YearNotANumber", "5 Jan 20x1", std::nullopt},
                      DateCase{"YearZero", "5 Jan 0", std::nullopt},
                      DateCase{"YearTooLarge", "5 Jan 10000", std::nullopt},
                      DateCase{"Hour24", "5 Jan 2021 24:00:00", std::nullopt},
                      DateCase{"Minute60", "5 Jan 2021 10:60", std::nullopt},
                      DateCase{"Words", "sometime last week", std::nullopt}),
    rowName<DateCase>);

struct LocalCase : fixtures::NamedRow {
  const char* timeZone;
  const char* value;
  const char* local;  // ISO 8601 with the local offset; empty for no date
};

class MailDateToLocal : public ::testing::TestWithParam<LocalCase> {};

TEST_P(MailDateToLocal, UsesTheLocalOffsetInEffectAtTheDate) {
  // The guard needs a name: a temporary would end with this statement, and the conversion below
  // would run in the machine's own zone.
  const ScopedTimeZone zone(GetParam().timeZone);
  // A text that cannot be read gives an empty date, whose ISO form is the empty string.
  EXPECT_EQ(mailDateToLocal(GetParam().value).toIso8601(), GetParam().local);
}

// Each result carries the offset that the local zone has on that date, not the one in the text. In
// BerlinSummer 10:00 +0100 is 09:00 UTC and, with summer time, 11:00 +02:00. In BerlinFromEst
// 10:00 EST is 15:00 UTC and so 16:00. A missing zone and an invalid one both count as UTC, so
// "10:00 +2500" in January becomes 05:00 in New York. The byte E4 is ä in Windows-1252 and no
// valid UTF-8 here, yet the month is recognised.
INSTANTIATE_TEST_SUITE_P(
    Table, MailDateToLocal,
    ::testing::Values(LocalCase{"BerlinWinter", "Europe/Berlin", "Tue, 5 Jan 2021 10:00:00 +0100",
                                "2021-01-05T10:00:00+01:00"},
                      LocalCase{"BerlinSummer", "Europe/Berlin", "Mon, 5 Jul 2021 10:00:00 +0100",
                                "2021-07-05T11:00:00+02:00"},
                      LocalCase{"BerlinFromEst", "Europe/Berlin", "Mon, 01 Feb 2010 10:00:00 EST",
                                "2010-02-01T16:00:00+01:00"},
                      LocalCase{"BerlinIsoDateIsUtcMidnight", "Europe/Berlin", "2021-01-05",
                                "2021-01-05T01:00:00+01:00"},
                      LocalCase{"BerlinWindows1252MonthName", "Europe/Berlin",
                                "01 M\xE4rz 2010 10:00 +0100", "2010-03-01T10:00:00+01:00"},
                      LocalCase{"KolkataHalfHour", "Asia/Kolkata",
                                "Tue, 5 Jan 2021 10:00:00 +0000", "2021-01-05T15:30:00+05:30"},
                      LocalCase{"NewYorkWinter", "America/New_York",
                                "Tue, 5 Jan 2021 10:00:00 +0100", "2021-01-05T04:00:00-05:00"},
                      LocalCase{"NewYorkSummer", "America/New_York",
                                "Mon, 5 Jul 2021 10:00:00 +0100", "2021-07-05T05:00:00-04:00"},
                      LocalCase{"NewYorkNoZoneIsUtc", "America/New_York", "Tue Sep 7 10:00:00 2001",
                                "2001-09-07T06:00:00-04:00"},
                      LocalCase{"NewYorkInvalidZoneIsUtc", "America/New_York",
                                "5 Jan 2021 10:00 +2500", "2021-01-05T05:00:00-05:00"},
                      LocalCase{"NewYorkIsoOffset", "America/New_York",
                                "2021-07-05T10:00:00.5+02:00", "2021-07-05T04:00:00-04:00"},
                      LocalCase{"Unreadable", "Europe/Berlin", "31 Feb 2010 10:00", ""},
                      LocalCase{"Missing", "Europe/Berlin", "", ""}),
    rowName<LocalCase>);

// utc is the moment as calendar fields in UTC; written is the same moment on the clock of
// timeZone.
struct FormatCase : fixtures::NamedRow {
  const char* timeZone;
  CalendarTime utc;
  const char* written;
};

class FormatMailDate : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatMailDate, WritesLocalTimeWithTheOffsetOfThatDate) {
  const FormatCase& row = GetParam();
  const ScopedTimeZone zone(row.timeZone);
  const DateTime date = DateTime::fromCalendar(row.utc, 0);
  EXPECT_EQ(formatMailDate(date), row.written);
  // Reading the text back must give the same moment, so a change to what formatMailDate writes has
  // to stay readable for mailDateToLocal.
  EXPECT_EQ(mailDateToLocal(formatMailDate(date)), date);
}

// The day has no leading zero, the year has four digits and a zero offset is written +0000.
// Kolkata shows an offset with minutes: 09:00 plus 5:30 is 14:30. The row in 1969 lies before the
// Unix epoch, where a count of seconds is negative: 12:00 UTC is 07:00 in New York.
INSTANTIATE_TEST_SUITE_P(Table, FormatMailDate,
                         ::testing::Values(FormatCase{"BerlinWinter",
                                                      "Europe/Berlin",
                                                      {2021, 1, 5, 9, 0, 0},
                                                      "Tue, 5 Jan 2021 10:00:00 +0100"},
                                           FormatCase{"BerlinSummer",
                                                      "Europe/Berlin",
                                                      {2021, 7, 5, 8, 0, 0},
                                                      "Mon, 5 Jul 2021 10:00:00 +0200"},
                                           FormatCase{"NewYorkWinter",
                                                      "America/New_York",
                                                      {2021, 1, 5, 9, 0, 5},
                                                      "Tue, 5 Jan 2021 04:00:05 -0500"},
                                           FormatCase{"NewYorkSummer",
                                                      "America/New_York",
                                                      {2021, 7, 5, 8, 0, 0},
                                                      "Mon, 5 Jul 2021 04:00:00 -0400"},
                                           FormatCase{"NewYorkBeforeTheEpoch",
                                                      "America/New_York",
                                                      {1969, 12, 31, 12, 0, 0},
                                                      "Wed, 31 Dec 1969 07:00:00 -0500"},
                                           FormatCase{"KolkataHalfHour",
                                                      "Asia/Kolkata",
                                                      {2021, 1, 5, 9, 0, 0},
                                                      "Tue, 5 Jan 2021 14:30:00 +0530"},
                                           FormatCase{"UtcIsPlus",
                                                      "UTC",
                                                      {1, 1, 1, 0, 0, 0},
                                                      "Mon, 1 Jan 0001 00:00:00 +0000"}),
                         rowName<FormatCase>);

TEST(FormatMailDate, WritesTheCurrentTimeForNoDate) {
  const ScopedTimeZone zone("Europe/Berlin");
  const DateTime before = DateTime::now();
  // A default DateTime means no date, and formatMailDate then writes the current time.
  const DateTime written = mailDateToLocal(formatMailDate(DateTime{}));
  // The clock moves on during the test, so the written time can only be placed between two
  // readings. Equality is allowed because they may fall in the same second. The mail text holds no
  // fraction of a second, so this lower bound relies on now() giving none either.
  EXPECT_LE(before, written);
  EXPECT_LE(written, DateTime::now());
}

}  // namespace
}  // namespace lettora::mime
