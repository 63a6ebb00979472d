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
  // The wall-clock time of the date: its instant moved by its own UTC offset.
  const auto local = static_cast<std::time_t>(date.utcSeconds() + date.utcOffsetSeconds());
  std::tm time{};
  gmtime_r(&local, &time);
  std::string text = formatted(time, "%x");
  if (time.tm_hour != 0 || time.tm_min != 0 || time.tm_sec != 0) {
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
