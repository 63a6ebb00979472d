// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/list_columns.h"

#include <algorithm>

#include "stores/message_info.h"
#include "text/case_fold.h"
#include "text/utf8.h"

namespace lettora::view {
namespace {

using stores::StoreKind;
namespace flags = stores::message_flags;

bool isOutlookExpress(const ListEntry& entry) {
  return entry.node.kind == StoreKind::OutlookExpress;
}

template <typename T>
int compareValues(const T& a, const T& b) {
  // Yields 1, 0 or -1 with `<` alone: for 3 and 5 it is 0 - 1 = -1. Subtracting the values could
  // overflow, or wrap round for unsigned types.
  return (b < a) - (a < b);
}

// The integer key of the icon columns.
std::int64_t iconKey(const ListEntry& entry, Column column) {
  switch (column) {
    case Column::Priority:
      // The raw number, so ascending order puts 1 before 5, and 2 to 4 keep distinct places
      // between them although treeGetImageIndex shows no icon for them.
      return entry.node.header.priority;
    case Column::Attachments:
      return isOutlookExpress(entry) ? entry.oeFlags & flags::kHasAttachments
                                     : entry.node.header.attachments;
    case Column::Flag:
      return isOutlookExpress(entry) ? entry.oeFlags & flags::kMarked : 0;
    default:
      return 0;
  }
}

}  // namespace

// The result refers into `header`, so it must not outlive it; a temporary header would leave it
// dangling.
const std::string& fromCellText(const stores::EmlHeader& header) {
  return header.sender.empty() ? header.from : header.sender;
}

std::string receivedCellText(const stores::EmlHeader& header, const text::Locale& locale) {
  return locale.dateDisplayText(header.timestamp);
}

std::string sizeCellText(std::int64_t size, const text::Locale& locale) {
  return locale.groupedNumber(size);
}

std::string treeGetText(const ListEntry& entry, Column column, const text::Locale& locale) {
  const stores::EmlHeader& header = entry.node.header;
  switch (column) {
    case Column::Number:
      // Widened before the addition, so the 1 is added in 64 bits; index 0 shows as 1.
      return std::to_string(static_cast<std::int64_t>(entry.node.index) + 1);
    case Column::From:
      return fromCellText(header);
    case Column::Subject:
      return header.subject;
    case Column::To:
      return header.sendTo;
    case Column::Received:
      return receivedCellText(header, locale);
    case Column::Size:
      return sizeCellText(header.size, locale);
    default:
      return {};
  }
}

Icon treeGetImageIndex(const ListEntry& entry, Column column) {
  switch (column) {
    case Column::Priority:
      if (entry.node.header.priority == 1) return Icon::PriorityHigh;
      if (entry.node.header.priority == 5) return Icon::PriorityLow;
      return Icon::None;
    case Column::Attachments:
      return hasAttachments(entry) ? Icon::PaperClip : Icon::None;
    case Column::Flag:
      return isFlagged(entry) ? Icon::Flag : Icon::None;
    case Column::From:
      // Deletion is tested first and hides the read state. After that only a read mailbox message
      // gets the open envelope; an Outlook Express entry keeps the closed one even when read, and
      // isUnread tells the two apart.
      if (entry.node.deleted) return Icon::DeletedMessage;
      return entry.node.kind == StoreKind::MboxMessage && entry.node.header.read
                 ? Icon::OpenEnvelope
                 : Icon::ClosedEnvelope;
    default:
      return Icon::None;
  }
}

bool isUnread(const ListEntry& entry) {
  switch (entry.node.kind) {
    case StoreKind::OutlookExpress:
      return (entry.oeFlags & flags::kRead) == 0;
    case StoreKind::MboxMessage:
      return !entry.node.header.read;
    // Other kinds have no read state that is consulted here, so they never count as unread.
    default:
      return false;
  }
}

bool hasAttachments(const ListEntry& entry) {
  return entry.node.header.attachments ||
         (isOutlookExpress(entry) && (entry.oeFlags & flags::kHasAttachments) != 0);
}

bool isFlagged(const ListEntry& entry) {
  return isOutlookExpress(entry) && (entry.oeFlags & flags::kMarked) != 0;
}

int treeCompareNodes(const ListEntry& a, const ListEntry& b, Column column,
                     const text::Locale& locale) {
  const stores::EmlHeader& ha = a.node.header;
  const stores::EmlHeader& hb = b.node.header;
  switch (column) {
    case Column::Number:
      return compareValues(a.node.index, b.node.index);
    case Column::Priority:
    case Column::Attachments:
    case Column::Flag:
      return compareValues(iconKey(a, column), iconKey(b, column));
    case Column::From:
      // Compares the text the cell shows, Sender before From, so the order agrees with what the
      // user sees.
      return locale.compare(fromCellText(ha), fromCellText(hb));
    case Column::Subject:
      return locale.compare(ha.subject, hb.subject);
    case Column::To:
      return locale.compare(ha.sendTo, hb.sendTo);
    case Column::Received:
      // Dates and sizes compare by value, not by cell text: as text, a grouped "1,000" would sort
      // before "9".
      return compareValues(ha.timestamp, hb.timestamp);
    case Column::Size:
      return compareValues(ha.size, hb.size);
  }
  return 0;
}

int treeIncrementalSearch(const ListEntry& entry, Column column, std::string_view typed,
                          const text::Locale& locale) {
  const std::string cell = treeGetText(entry, column, locale);
  // The length is in code points because bytes would miscount UTF-8: "é" as one code point takes
  // two bytes. Typing "re" against "RE: Lunch" compares min(2, 9) = 2 code points and hits. The
  // sign is that of the typed text relative to the cell.
  return text::compareIgnoreCase(typed, cell,
                                 std::min(text::codePointCount(typed), text::codePointCount(cell)));
}

}  // namespace lettora::view
