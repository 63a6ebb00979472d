// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/bytes.h"

namespace lettora::stores {

// A message of a mailbox as it was before the mailbox took it in, from the lines that follow
// its "From " line (up to the next message's separator). What belongs to the mailbox rather
// than to the message goes: the empty line that ends a message in a mailbox, the status fields
// Thunderbird adds to the header (X-Mozilla-Status, X-Mozilla-Status2, X-Mozilla-Keys, each
// with its continuation lines) and one ">" of every line that begins with ">"s and "From "
// (the mboxrd quoting that keeps such lines from reading as separators). Line breaks stay as
// stored.
Bytes mboxStoredMessage(BytesView lines);

}  // namespace lettora::stores
