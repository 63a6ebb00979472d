// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mime/message.h"
#include "mime/message_part.h"

namespace lettora::view {

// The name the system gives an attachment part: its file name, else the UTF-8 name of a header
// line holding "name==?UTF-8?B?...?=", else "Part" + `serialNumber` (+ ".eml" for an attached
// message). A name taken from the part is reduced to a plain file name (the text after the last
// "\", "/" or ":"); an empty remainder, "." or ".." counts as no name. `serialNumber` is the
// number the message object gave the part in creation order.
std::string attachmentName(const mime::MessagePart& part, int serialNumber);

// "%1.0n B": the number of bytes with grouped thousands, no decimals.
std::string sizeText(std::uint64_t bytes);

// One item of a message window's attachment list.
struct AttachmentItem {
  std::string name;       // caption
  std::string mediaType;  // the content type up to its first ";"
  std::uint64_t size = 0;
  std::string sizeText;
  std::size_t position = 0;  // among all parts of the message
};

// The attachment parts of a freshly loaded message, in part order. The message object of a
// message window parses one message, so a part's serial number is its position.
std::vector<AttachmentItem> attachmentItems(const mime::Message& message);

}  // namespace lettora::view
