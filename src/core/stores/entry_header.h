// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "mime/message.h"
#include "stores/eml_header.h"
#include "text/locale.h"

namespace lettora::stores {

// Fills the fields every store kind takes from the parsed message: date (text and value),
// From, Sender, Reply-To, To, CC, BCC, subject, priority and Content-Transfer-Encoding.
void fillHeaderFromMessage(EmlHeader& header, const mime::Message& message,
                           const text::Locale& locale);

// The list's priority value of a parsed priority: 1 for highest and high, 5 for low and
// lowest, 3 (no mark, sorting between them) for normal.
std::uint32_t listPriority(mime::MessagePriority priority);

// The number of the message's parts that are attachments.
int countAttachmentParts(const mime::Message& message);

// A status header value ("X-Mozilla-Status"): its trimmed text as a hexadecimal number of at
// most 32 bits; 0 when missing or not hexadecimal.
std::uint32_t hexStatusValue(BytesView value);

}  // namespace lettora::stores
