// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/message_fields.h"

#include "view/attachment_name.h"

namespace lettora::view {
namespace {

std::vector<std::string> displayForms(const mime::EmailAddressList& list) {
  std::vector<std::string> forms;
  // Keeps the list's order and any duplicates; an empty list gives an empty vector.
  for (const mime::EmailAddressItem& item : list) forms.push_back(item.text());
  return forms;
}

}  // namespace

MessageFields messageFields(const mime::Message& message, std::uint64_t size,
                            const text::Locale& locale) {
  // The values are matched to the members of MessageFields by position. The three address lists
  // share one type, so swapping them would still compile.
  return {message.subject(),
          message.fromList().emailAddresses(),
          displayForms(message.recipients()),
          displayForms(message.ccList()),
          displayForms(message.bccList()),
          locale.dateDisplayText(message.date()),
          sizeText(size)};
}

}  // namespace lettora::view
