// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/mboxrd_entry.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

#include "stores/mbox_lines.h"
#include "text/lines.h"

namespace lettora::view {
namespace {

// asctime's English names, whatever the process locale says.
constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool fitsTheLine(std::string_view address) {
  // Emptiness needs its own test, since none_of is true for an empty range. The cast matters where
  // char is signed: UTF-8 bytes from 0x80 up would be negative there and count as control
  // characters.
  return !address.empty() && std::none_of(address.begin(), address.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
  });
}

std::string asctimeUtc(const DateTime& date) {
  const time_t seconds = date ? static_cast<time_t>(date.utcSeconds()) : 0;
  struct tm fields {};
  // gmtime_r fails when the year does not fit its field. The retry without a date uses second 0,
  // which converts, so the recursion ends after one step.
  if (::gmtime_r(&seconds, &fields) == nullptr) return asctimeUtc(DateTime());
  char text[64];
  std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %lld", kDays[fields.tm_wday],
                kMonths[fields.tm_mon], fields.tm_mday, fields.tm_hour, fields.tm_min,
                fields.tm_sec, static_cast<long long>(fields.tm_year) + 1900);
  return text;
}

}  // namespace

std::string mboxFromLine(std::string_view senderAddress, const DateTime& date) {
  return "From " + std::string(fitsTheLine(senderAddress) ? senderAddress : "MAILER-DAEMON") + " " +
         asctimeUtc(date);
}

void writeMboxrdEntry(std::ostream& out, std::string_view fromLine, BytesView message) {
  out << fromLine << '\n';
  std::size_t at = 0;
  while (at < message.size()) {
    const text::LfLine line = text::lfLineAt(message, at);
    // Lines already quoted get one more ">" too: "From x" becomes ">From x" and ">From x" becomes
    // ">>From x", so a reader that strips one restores both.
    if (stores::fromLineQuoting(line.in(message)) >= 0) out << '>';
    out << message.substr(line.begin, line.next - line.begin);
    // Without this break, the one written after the loop would merely end the last line and leave
    // no empty line before the next separator.
    if (line.breakLength() == 0) out << '\n';
    at = line.next;
  }
  out << '\n';
}

}  // namespace lettora::view
