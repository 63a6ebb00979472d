// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mime/message.h"
#include "view/attachment_name.h"
#include "view/body_views.h"
#include "view/message_fields.h"

namespace lettora::view {

// Everything a message window shows of one parsed message; its body tabs show plainView and
// htmlView of the body text.
struct MessagePresentation {
  MessageFields fields;
  std::string bodyText;  // with inline images replaced when they are allowed
  std::vector<AttachmentItem> attachments;
};

// `size` is the stored size of the message; `images` tells whether the user allowed images;
// the date is shown in the form of `locale`.
MessagePresentation presentMessage(const mime::Message& message, std::uint64_t size, bool images,
                                   const text::Locale& locale);

}  // namespace lettora::view
