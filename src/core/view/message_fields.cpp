// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/message_fields.h"

#include <ctime>

#include "view/attachment_name.h"

namespace lettora::view {
namespace {

std::vector<std::string> displayForms(const mime::EmailAddressList& list) {
  std::vector<std::string> forms;
  for (const mime::EmailAddressItem& item : list) forms.push_back(item.text());
  return forms;
}

std::string formatted(const std::tm& time, const char* format) {
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &time);
  return std::string(buffer, length);
}

}  // namespace

std::string timestampText(const DateTime& date) {
  if (date.isEmpty()) return {};
  const CalendarTime local = date.localCalendar();
  std::tm time{};
  time.tm_year = local.year - 1900;
  time.tm_mon = local.month - 1;
  time.tm_mday = local.day;
  time.tm_hour = local.hour;
  time.tm_min = local.minute;
  time.tm_sec = local.second;
  time.tm_wday = date.localWeekday();
  std::string text = formatted(time, "%x");
  if (local.hour != 0 || local.minute != 0 || local.second != 0) {
    text += ' ' + formatted(time, "%X");
  }
  return text;
}

MessageFields messageFields(const mime::Message& message, std::uint64_t size) {
  return {message.subject(),
          message.fromList().emailAddresses(),
          displayForms(message.recipients()),
          displayForms(message.ccList()),
          displayForms(message.bccList()),
          timestampText(message.date()),
          sizeText(size)};
}

}  // namespace lettora::view
