// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/mail_date.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "mime/zone_names.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::mime {
namespace {

// Rows are searched in order and, within a row, January to December; an empty cell matches
// nothing.
constexpr std::string_view kMonthNames[15][12] = {
    {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"},
    {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER",
     "NOVEMBER", "DECEMBER"},
    {"", "", "", "", "", "", "", "", "SEPT", "", "", ""},
    {"JÄN", "", "MRZ", "", "MAI", "JUNI", "JULI", "", "", "OKT", "", "DEZ"},
    {"JANUAR", "FEBRUAR", "MÄRZ", "", "MAI", "", "", "", "", "OKTOBER", "", "DEZEMBER"},
    {"ENO", "FBRO", "MZO", "ABR", "", "", "", "AGTO", "SBRE", "OBRE", "NBRE", "DBRE"},
    {"ENERO", "FBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO", "SEPTIEMBRE",
     "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"},
    {"", "", "", "AB", "", "", "", "", "SET", "", "", "DIC"},
    {"", "", "MRT", "", "", "", "", "", "", "", "", ""},
    {"JANUARI", "FEBRUARI", "MAART", "", "MEI", "", "", "AUGUSTUS", "", "", "", ""},
    {"JANV", "FÉV", "", "AVR", "", "", "JUIL", "AOÛ", "", "", "", "DÉC"},
    {"JANVIER", "FÉVRIER", "MARS", "AVRIL", "", "JUIN", "JUILLET", "AOÛT", "SEPTEMBRE", "OCTOBRE",
     "NOVEMBRE", "DÉCEMBRE"},
    {"", "FÉVR", "", "", "", "", "JUI", "", "", "", "", ""},
    {"", "", "", "", "", "", "", "AVG", "", "", "", ""},
    {"", "", "MAREC", "", "MAJ", "JUNJI", "JULIJ", "AVGUST", "", "", "", ""},
};

// Sunday comes first because formatMailDate uses the weekday number as index. The entries are
// literals, so their data() ends with a null byte, as "%s" needs.
constexpr std::string_view kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::string_view kEnglishMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A decimal integer with an optional sign and nothing else.
std::optional<int> parseInteger(std::string_view s) {
  // std::from_chars takes a "-" but no "+", so the plus is removed here. The digit test then
  // refuses "+-5", which would otherwise read as -5.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (s.empty() || !isDigit(s.front())) return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Text left over after the number is an error, so "10:00" is no integer; parseMailDate relies on
  // this to tell a time from a year.
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Removes and returns the text up to the first `delimiter`; the delimiter goes too. Without
// one, the whole text is the token.
std::string takeToken(std::string& s, char delimiter) {
  const std::size_t end = s.find(delimiter);
  std::string token = s.substr(0, end);
  // Erasing npos characters empties the string. Adding 1 to npos would wrap to 0 and erase
  // nothing, leaving the token in place.
  s.erase(0, end == std::string::npos ? end : end + 1);
  return token;
}

void trimLeftInPlace(std::string& s) {
  s.erase(0, s.size() - text::trimLeft(s).size());
}

// Whether the first `c` lies at index `minIndex` or later and before the first space (anywhere
// when there is no space).
bool occursBeforeFirstSpace(const std::string& s, char c, std::size_t minIndex) {
  const std::size_t at = s.find(c);
  // Without a space, find gives npos, the largest value, so the comparison holds for every
  // position.
  return at != std::string::npos && at >= minIndex && at < s.find(' ');
}

// `count` digits at `from`, as a number.
std::optional<int> digitsAt(std::string_view s, std::size_t from, std::size_t count) {
  if (from + count > s.size()) return std::nullopt;
  // Checked digit by digit because parseInteger would also accept a sign, as in "+5".
  for (std::size_t i = from; i < from + count; ++i) {
    if (!isDigit(s[i])) return std::nullopt;
  }
  return parseInteger(s.substr(from, count));
}

// Hour, minute and second of a time token such as "10:00:00" or "10.30"; fields that are
// missing or not numbers count as 0.
void readTimeFields(std::string token, char delimiter, CalendarTime& time) {
  // The fields are taken in this order from the front of the token: "10:30" sets 10 and 30, then
  // an empty token sets the second to 0.
  for (int* field : {&time.hour, &time.minute, &time.second}) {
    *field = parseInteger(text::trim(takeToken(token, delimiter))).value_or(0);
  }
}

}  // namespace

int monthFromName(std::string_view name) {
  // An empty name would equal the empty cells of the table, the first of them in the column for
  // May.
  if (name.empty()) return 0;
  for (const auto& row : kMonthNames) {
    for (int month = 0; month < 12; ++month) {
      // Lengths first: most tokens asked about are no month, and folding keeps lengths.
      const std::string_view cell = row[month];
      if (cell.size() == name.size() && text::equalsIgnoreCase(cell, name)) return month + 1;
    }
  }
  return 0;
}

bool isDayName(std::string_view name) {
  for (std::string_view day : kDayNames) {
    if (text::equalsIgnoreCase(day, name)) return true;
  }
  return false;
}

// Gives seconds east of UTC: "+0530" is (5 * 60 + 30) * 60 = 19800. Text that cannot be read as a
// zone counts as 0.
int zoneOffset(std::string_view zone) {
  std::string_view token = text::trim(zone);
  // Only the first word counts, so a comment as in "+0200 (CEST)" is ignored.
  token = token.substr(0, token.find(' '));
  if (token.empty()) return 0;
  if (token.front() != '+' && token.front() != '-') {
    return zoneNameOffsetMinutes(token).value_or(0) * 60;
  }
  std::string numeric(token);
  // Both short forms are brought to sign and four digits: "+02:00" loses its colon and "+02" gains
  // two zeros.
  if (numeric.size() == 6 && numeric[3] == ':') {
    numeric.erase(3, 1);
  } else if (numeric.size() == 3) {
    numeric += "00";
  }
  // Another length leaves `hours` empty, which leads to the 0 below.
  const std::optional<int> hours = numeric.size() == 5 ? digitsAt(numeric, 1, 2) : std::nullopt;
  const std::optional<int> minutes = digitsAt(numeric, 3, 2);
  if (!hours || !minutes || *hours > 23 || *minutes > 59) return 0;
  const int seconds = (*hours * 60 + *minutes) * 60;
  return numeric.front() == '-' ? -seconds : seconds;
}

// Reads a year, a year and month, a full date, or a date with a time, judged by the length of the
// text. The length tests also keep each index below inside the text. `end` follows the last
// character read, and what is left from there is the zone.
std::optional<WrittenDate> parseIsoDateTime(std::string_view s) {
  CalendarTime time;
  std::size_t end = 4;
  const auto field = [&](std::size_t from, int& out) {
    const std::optional<int> value = digitsAt(s, from, 2);
    if (value) out = *value;
    return value.has_value();
  };
  const std::optional<int> year = digitsAt(s, 0, 4);
  if (!year) return std::nullopt;
  time.year = *year;
  if (s.size() >= 5) {
    if (s[4] != '-' || !field(5, time.month)) return std::nullopt;
    end = 7;
  }
  if (s.size() >= 8) {
    if (s[7] != '-' || !field(8, time.day)) return std::nullopt;
    end = 10;
  }
  if (s.size() >= 11) {
    // A time must be followed by at least one more character: "2001-09-07T10:00Z" is read with the
    // zone "Z", but without the "Z" it is refused. The same holds after seconds and after a
    // fraction.
    if (s[10] != 'T' || !field(11, time.hour) || s.size() < 14 || s[13] != ':' ||
        !field(14, time.minute) || s.size() < 17) {
      return std::nullopt;
    }
    end = 16;
    if (s[16] == ':') {
      if (!field(17, time.second) || s.size() < 20) return std::nullopt;
      end = 19;
      if (s[19] == '.') {
        end = 20;
        while (end < s.size() && isDigit(s[end])) ++end;
        // The fraction counts milliseconds as an integer ("5" is 5 ms); DateTime keeps whole
        // seconds, so it is only checked.
        const std::optional<int> milliseconds = parseInteger(s.substr(20, end - 20));
        if (end == s.size() || !milliseconds || *milliseconds > 999) return std::nullopt;
      }
    }
  }
  if (!time.isValid()) return std::nullopt;
  return WrittenDate{time, std::string(s.substr(end))};
}

// Takes the text apart from the front: day name, day and month in either order, year, time. Each
// step removes what it has read from `s`, so the steps depend on their order, and what remains at
// the end is the zone.
std::optional<WrittenDate> parseMailDate(std::string_view text) {
  std::string s(text::trim(text));
  if (s.empty()) return std::nullopt;
  if (std::optional<WrittenDate> iso = parseIsoDateTime(s)) return iso;

  // Three letters are compared, so "Friday, 7 Sep 2001" is recognized as well; the whole first
  // word is then dropped.
  if (isDayName(std::string_view(s).substr(0, 3))) {
    // In "Fri,7 Sep 2001" the first word is "Fri,7", and dropping it would lose the day. The
    // inserted space separates the two.
    if (s.size() >= 4 && s[3] == ',' && (s.size() < 5 || s[4] != ' ')) s.insert(4, " ");
    takeToken(s, ' ');
    trimLeftInPlace(s);
  }

  // A "-" separates the parts in "7-Sep-2001 10:00:00". It counts only before the first space, so
  // the sign of a zone is not taken for it, and not at index 0.
  const char dateDelimiter = occursBeforeFirstSpace(s, '-', 1) ? '-' : ' ';
  CalendarTime time;
  const auto readDay = [&] {
    time.day = parseInteger(text::trim(takeToken(s, dateDelimiter))).value_or(1);
    trimLeftInPlace(s);
  };
  const auto readMonth = [&] {
    time.month = monthFromName(takeToken(s, dateDelimiter));
    trimLeftInPlace(s);
  };
  // Looks at the first part without removing it: a month name there means "Sep 7", anything else
  // "7 Sep".
  if (monthFromName(std::string_view(s).substr(0, s.find(dateDelimiter))) != 0) {
    readMonth();
    readDay();
  } else {
    readDay();
    readMonth();
  }

  std::string yearToken = takeToken(s, ' ');
  if (!parseInteger(yearToken)) {
    // "Tue Sep 7 10:00:00 2001": the time comes before the year.
    std::string timeToken = std::move(yearToken);
    yearToken = takeToken(s, ' ');
    // The time goes back in front of the rest, so that the code below finds it where it stands in
    // the usual order.
    s = text::trimRight(timeToken + ' ' + s);
  }
  const std::optional<int> year = parseInteger(yearToken);
  if (!year) return std::nullopt;
  time.year = *year;
  // Two digits below 50 belong to this century: "01" is 2001, "49" is 2049, "50" is 1950. Three
  // digits count from 1900, so "101" is 2001. The length of the token decides, so "0001" stays
  // year 1.
  if (yearToken.size() == 2 && *year >= 0) {
    time.year += *year < 50 ? 2000 : 1900;
  } else if (yearToken.size() == 3) {
    time.year += 1900;
  }

  // A marker ends the date: a zone after it is not read.
  bool am = false;
  bool pm = false;
  if (const std::size_t at = s.find("AM"); at != std::string::npos) {
    s.resize(at);
    am = true;
  } else if (const std::size_t at = s.find("PM"); at != std::string::npos) {
    s.resize(at);
    pm = true;
  }

  // The "." must come before the first space, so "10.30 +0200" is split at it, while a "." later
  // in the text leaves ":" as the delimiter.
  const char timeDelimiter = occursBeforeFirstSpace(s, '.', 0) ? '.' : ':';
  // Without a time the text is left whole and becomes the zone.
  if (s.find(timeDelimiter) != std::string::npos) {
    readTimeFields(takeToken(s, ' '), timeDelimiter, time);
    trimLeftInPlace(s);
    // 12 AM is hour 0 and 12 PM stays 12; 1 PM becomes 13. Hours already above 12 are left alone.
    if (am && time.hour == 12) time.hour = 0;
    if (pm && time.hour < 12) time.hour += 12;
  }
  if (!time.isValid()) return std::nullopt;
  trimLeftInPlace(s);
  return WrittenDate{time, std::move(s)};
}

DateTime mailDateToLocal(BytesView value) {
  // Decoded first because the month table holds names such as "MÄRZ", which are compared by their
  // length in bytes and would not match in another encoding.
  const std::optional<WrittenDate> written = parseMailDate(text::decodeUtf8OrWindows1252(value));
  if (!written) return {};
  return DateTime::fromCalendar(written->time, zoneOffset(written->zone));
}

std::string formatMailDate(const DateTime& date) {
  // An empty date is written as the current time. Everything below reads from `shown`, so that the
  // clock fields and the offset belong to the same moment.
  const DateTime shown = date.isEmpty() ? DateTime::now() : date;
  const CalendarTime local = shown.localCalendar();
  const int offset = shown.utcOffsetSeconds();
  // The sign is written separately, so the division works on the absolute value: -19800 seconds
  // give 330 minutes and "-0530".
  const int offsetMinutes = std::abs(offset) / 60;
  char buffer[64];
  // The names come from the tables and not from the locale, giving for example "Fri, 7 Sep 2001
  // 10:00:00 +0200".
  std::snprintf(buffer, sizeof buffer, "%s, %d %s %04d %02d:%02d:%02d %c%02d%02d",
                kDayNames[shown.localWeekday()].data(), local.day,
                kEnglishMonths[local.month - 1].data(), local.year, local.hour, local.minute,
                local.second, offset < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
  return buffer;
}

}  // namespace lettora::mime
