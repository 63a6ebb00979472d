// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/entry_header.h"

#include <algorithm>
#include <charconv>

#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::stores {

// Turns parsed messages and raw status values into fields of a list node. Filling overwrites the
// fields taken from the message but leaves size, attachments and read alone, so a caller may set
// those before or after it. The other functions keep no state and can be called in any order.
void fillHeaderFromMessage(EmlHeader& header, const mime::Message& message,
                           const text::Locale& locale) {
  header.subject = message.subject();
  header.timestamp = message.date();
  header.date = locale.dateDisplayText(message.date());
  header.from = message.fromList().emailAddresses();
  header.sender = message.sender().text();
  header.replyTo = message.replyTo().emailAddresses();
  header.sendTo = message.recipients().emailAddresses();
  header.cc = message.ccList().emailAddresses();
  header.bcc = message.bccList().emailAddresses();
  header.priority = listPriority(message.priority());
  header.contentTransferEncoding = text::decodeUtf8OrWindows1252(message.contentTransferEncoding());
}

std::uint32_t listPriority(mime::MessagePriority priority) {
  switch (priority) {
    case mime::MessagePriority::Highest:
    case mime::MessagePriority::High:
      return 1;
    case mime::MessagePriority::Low:
    case mime::MessagePriority::Lowest:
      return 5;
    case mime::MessagePriority::Normal:
      break;
  }
  return 3;
}

int countAttachmentParts(const mime::Message& message) {
  return static_cast<int>(std::count_if(
      message.messageParts().begin(), message.messageParts().end(),
      [](const auto& part) { return part->partType() == mime::PartType::Attachment; }));
}

std::uint32_t hexStatusValue(BytesView value) {
  const BytesView digits = text::trim(value);
  std::uint32_t result = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), result, 16);
  // The whole text must be digits: "0009" gives 9, but "0x9" stops at the "x" and gives 0. A minus
  // sign or a value over 32 bits sets an error and gives 0 too.
  if (error != std::errc{} || end != digits.data() + digits.size()) return 0;
  return result;
}

}  // namespace lettora::stores
