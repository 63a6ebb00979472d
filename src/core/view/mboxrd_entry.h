// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "text/bytes.h"
#include "text/date_time.h"

namespace lettora::view {

// The separator line of a message in a mailbox, without its line break: "From ", the
// sender's address, a blank and the date in the form of asctime in UTC, as in
// "From ann@example.com Mon Jan  4 08:15:00 2021". An address that is empty or holds a blank
// or a control character, which the line cannot carry, becomes "MAILER-DAEMON"; no date
// becomes 1970-01-01 00:00:00.
std::string mboxFromLine(std::string_view senderAddress, const DateTime& date);

// Writes one message of a mailbox in the mboxrd form: `fromLine` and a line break, the
// message with one ">" more before every line that begins with any number of ">" and
// "From ", a line break after a last line that lacks one, and an empty line. The message's own
// line breaks stay as they are.
void writeMboxrdEntry(std::ostream& out, std::string_view fromLine, BytesView message);

}  // namespace lettora::view
