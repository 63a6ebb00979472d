// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stores/viewer_node.h"
#include "text/locale.h"

namespace lettora::view {

// The columns of a store window's message list, left to right.
enum class Column { Number, Priority, Attachments, Flag, From, Subject, To, Received, Size };
inline constexpr int kColumnCount = 9;

// The images of the list, in the order of its image list.
enum class Icon {
  None = -1,
  PaperClip,
  PriorityHigh,
  PriorityLow,
  Flag,
  OpenEnvelope,
  ClosedEnvelope,
  DeletedMessage
};

// What the list reads of one entry: its node and, for an Outlook Express entry, the Flags of
// its MessageInfo (0 for the other kinds).
struct ListEntry {
  const stores::ViewerNode& node;
  std::uint32_t oeFlags = 0;
};

// The cell text of a column: "#" shows the number (index + 1), columns 1 to 3 only icons;
// dates and sizes in the form of `locale`.
std::string treeGetText(const ListEntry& entry, Column column, const text::Locale& locale);
// The cell icon of a column, Icon::None where it has none.
Icon treeGetImageIndex(const ListEntry& entry, Column column);

// "From": the Sender when the entry has one, else its From addresses.
const std::string& fromCellText(const stores::EmlHeader& header);
// "Received": the timestamp as date and time; empty when the entry has no date.
std::string receivedCellText(const stores::EmlHeader& header, const text::Locale& locale);
// "Size [B]": grouped thousands, no decimals.
std::string sizeCellText(std::int64_t size, const text::Locale& locale);

// Drawn bold: an Outlook Express entry not marked read, an unread mailbox message.
bool isUnread(const ListEntry& entry);
// The paper clip of column 2.
bool hasAttachments(const ListEntry& entry);
// The flag of column 3.
bool isFlagged(const ListEntry& entry);

// The order of two entries by one column, ascending: negative, zero or positive. Text columns
// compare by the collation of `locale`; no second key breaks ties.
int treeCompareNodes(const ListEntry& a, const ListEntry& b, Column column,
                     const text::Locale& locale);

// Incremental search: the typed text against the entry's cell text of the focused column,
// ignoring case, over the length of the shorter of the two; 0 is a hit, so an empty cell and
// a cell that the typed text begins with are hits too. Cells are formatted in `locale`.
int treeIncrementalSearch(const ListEntry& entry, Column column, std::string_view typed,
                          const text::Locale& locale);

}  // namespace lettora::view
