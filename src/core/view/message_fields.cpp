// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/message_fields.h"

#include "text/date_display.h"
#include "view/attachment_name.h"

namespace lettora::view {
namespace {

std::vector<std::string> displayForms(const mime::EmailAddressList& list) {
  std::vector<std::string> forms;
  for (const mime::EmailAddressItem& item : list) forms.push_back(item.text());
  return forms;
}

}  // namespace

std::string timestampText(const DateTime& date) {
  return text::dateDisplayText(date);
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
