// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mime/line_source.h"

namespace lettora::mime {

class Message;

// Reads the body after the header block: fills the message's body lines and its parts.
// Never fails on malformed mail; damage that was skipped is noted in message.problems().
void readMessageBody(Message& message, LineSource& lines);

}  // namespace lettora::mime
