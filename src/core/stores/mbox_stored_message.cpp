// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbox_stored_message.h"

#include <array>
#include <string_view>

#include "mime/header_list.h"
#include "stores/mbox_lines.h"
#include "text/lines.h"
#include "text/strings.h"

namespace lettora::stores {
namespace {

// Copies a message line by line in one pass, and drops, shortens or keeps each line. Status fields
// are looked for only up to the first empty line, so a body line that resembles one stays.
bool isThunderbirdStatusField(BytesView line) {
  static constexpr std::array<std::string_view, 3> kNames = {"X-Mozilla-Status",
                                                             "X-Mozilla-Status2", "X-Mozilla-Keys"};
  const std::size_t colon = line.find(':');
  if (colon == BytesView::npos) return false;
  const BytesView name = text::trimBlanks(line.substr(0, colon));
  for (const std::string_view known : kNames) {
    if (text::equalsIgnoreCase(name, known)) return true;
  }
  return false;
}

}  // namespace

Bytes mboxStoredMessage(BytesView lines) {
  Bytes message;
  message.reserve(lines.size());
  bool inHeader = true;
  bool droppingField = false;
  std::size_t at = 0;
  while (at < lines.size()) {
    const text::LfLine line = text::lfLineAt(lines, at);
    at = line.next;
    const BytesView content = line.in(lines);
    // The empty line a mailbox writes after every message.
    if (at >= lines.size() && content.empty() && line.breakLength() != 0 && !message.empty()) {
      // An empty line that would be the only output is kept: "X-Mozilla-Status: 0001\n\n" gives
      // "\n".
      break;
    }
    if (inHeader) {
      if (content.empty()) {
        inHeader = false;
        // Without this reset, a dropped last field would take the empty line after it along.
        droppingField = false;
      } else if (!(droppingField && mime::HeaderList::isContinuationLine(content))) {
        // Continuation lines of a dropped field skip this test and go with it.
        droppingField = isThunderbirdStatusField(content);
      }
      if (droppingField) continue;
    }
    const BytesView whole = lines.substr(line.begin, line.next - line.begin);
    // One byte goes however deep the quoting is: ">>From a" becomes ">From a".
    message += fromLineQuoting(content) > 0 ? whole.substr(1) : whole;
  }
  return message;
}

}  // namespace lettora::stores
