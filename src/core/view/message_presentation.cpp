// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/message_presentation.h"

#include "view/body_text.h"

namespace lettora::view {

// Gathers what a message window shows by handing one parsed message to three builders; the size
// and locale go to the header fields alone, and the image permission to the body text alone.
MessagePresentation presentMessage(const mime::Message& message, std::uint64_t size, bool images,
                                   const text::Locale& locale) {
  MessagePresentation presentation;
  presentation.fields = messageFields(message, size, locale);
  presentation.bodyText = bodyText(message, images);
  presentation.attachments = attachmentItems(message);
  return presentation;
}

}  // namespace lettora::view
