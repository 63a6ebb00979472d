// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/list_node.h"
#include "fixtures/row_name.h"
#include "stores/message_info.h"
#include "stores/viewer_node.h"
#include "text/number_format.h"
#include "view/list_columns.h"

namespace lettora::view {
namespace {

using fixtures::ListNode;
using stores::StoreKind;
using stores::ViewerNode;
namespace flags = stores::message_flags;

// Checks what one row of the message list shows: the text and icon of its cells, whether it is
// bold, and how typed text compares with a cell. Entries are put together in memory from a
// ViewerNode and a word of flag bits, with no store opened. The cell tests take the text from the
// node, while the icon tests set node fields and flag bits against each other to show which of
// them counts for a kind of store. The classic locale is passed wherever text depends on one, so
// the user's settings do not change the results.
DateTime at(int year, int month, int day, int hour, int minute) {
  return DateTime::fromCalendar({year, month, day, hour, minute, 0}, 0);
}

struct CellCase : fixtures::NamedRow {
  ViewerNode node;
  Column column;
  std::string expected;
};

class CellText : public testing::TestWithParam<CellCase> {};

TEST_P(CellText, IsWhatTheListShows) {
  // The flag word is 0 throughout, so the expected text has to come from the node and the column
  // alone.
  EXPECT_EQ(treeGetText({GetParam().node, 0}, GetParam().column, text::Locale::classic()),
            GetParam().expected);
}

// Some cells choose between sources. From prefers the Sender field and falls back to From;
// Received is made from the timestamp and ignores the date string "stale". A time of exactly
// midnight is left out, so 2021-01-05 00:00 shows as "01/05/21". A missing timestamp gives an
// empty cell, but a size of 0 is shown as "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, CellText,
    testing::Values(
        CellCase{"NumberIsIndexPlusOne", ListNode(StoreKind::MboxMessage, 11), Column::Number,
                 "12"},
        CellCase{"FromShowsSender",
                 ListNode().from("Ann <ann@example.com>").sender("Bob <bob@example.com>"),
                 Column::From, "Bob <bob@example.com>"},
        CellCase{"FromWithoutSenderShowsFrom", ListNode().from("ann@example.com"), Column::From,
                 "ann@example.com"},
        CellCase{"Subject", ListNode().subject("Hello"), Column::Subject, "Hello"},
        CellCase{"To", ListNode().sendTo("a@x, b@y"), Column::To, "a@x, b@y"},
        CellCase{"ReceivedDateAndTime", ListNode().date("stale").timestamp(at(2021, 1, 5, 10, 0)),
                 Column::Received, "01/05/21 10:00:00"},
        CellCase{"ReceivedAtMidnightHasNoTime", ListNode().timestamp(at(2021, 1, 5, 0, 0)),
                 Column::Received, "01/05/21"},
        CellCase{"ReceivedWithoutTimestampIsEmpty", ListNode(), Column::Received, ""},
        CellCase{"SizeZero", ListNode().size(0), Column::Size, "0"},
        CellCase{"SizeBelowAThousand", ListNode().size(999), Column::Size, "999"},
        CellCase{"IconColumnHasNoText", ListNode().subject("x").priority(1), Column::Priority, ""}),
    fixtures::rowName<CellCase>);

TEST(SizeCell, GroupsThousandsWithTheUsersSeparator) {
  // The pattern accepts one or more non-digits between the groups, because the separator comes
  // from the locale and may take several bytes. The exact grouping is pinned by the calls below,
  // which pass the separator themselves.
  EXPECT_THAT(sizeCellText(1234567, text::Locale::classic()),
              testing::MatchesRegex("1[^0-9]+234[^0-9]+567"));
  EXPECT_EQ(text::groupedNumber(1234567, "."), "1.234.567");
  // The minus sign does not count as a digit: -1000 has four digits and gets one separator after
  // the 1. Likewise the six digits of 100000 get one in the middle and none in front.
  EXPECT_EQ(text::groupedNumber(-1000, ","), "-1,000");
  EXPECT_EQ(text::groupedNumber(100000, "\u202F"), "100\u202F000");
}

// One entry of each kind and state, with the icons of columns 1 to 4 and the bold rule.
struct RowLookCase : fixtures::NamedRow {
  // Decides where the state is read from. For OutlookExpress the read, attachment and marked
  // states come from oeFlags; for the other kinds they come from the header fields, and the bits
  // are ignored.
  StoreKind kind;
  std::uint32_t oeFlags;
  bool read;
  bool attachments;
  // Read from the header in every kind of store. In these rows 1 gives the high icon, 5 the low
  // one, and 0 and 3 give none.
  std::uint32_t priority;
  Icon priorityIcon;
  Icon attachmentIcon;
  Icon flagIcon;
  Icon envelope;
  // The expected result of isUnread. It follows the read state for OutlookExpress and mbox
  // entries, but stays false for an EML file even when its header says unread.
  bool bold;
};

class RowLook : public testing::TestWithParam<RowLookCase> {};

TEST_P(RowLook, IconsAndBold) {
  const RowLookCase& c = GetParam();
  ViewerNode node;
  node.kind = c.kind;
  node.header.read = c.read;
  node.header.attachments = c.attachments;
  node.header.priority = c.priority;
  const ListEntry entry{node, c.oeFlags};
  EXPECT_EQ(treeGetImageIndex(entry, Column::Priority), c.priorityIcon);
  EXPECT_EQ(treeGetImageIndex(entry, Column::Attachments), c.attachmentIcon);
  EXPECT_EQ(treeGetImageIndex(entry, Column::Flag), c.flagIcon);
  EXPECT_EQ(treeGetImageIndex(entry, Column::From), c.envelope);
  // Subject stands for a column without an icon; the envelope belongs to the From column.
  EXPECT_EQ(treeGetImageIndex(entry, Column::Subject), Icon::None);
  EXPECT_EQ(isUnread(entry), c.bold);
  // The predicates are compared with the icons expected above, so a row cannot show a paper clip
  // or a flag while code that asks the predicate is told otherwise.
  EXPECT_EQ(hasAttachments(entry), c.attachmentIcon == Icon::PaperClip);
  EXPECT_EQ(isFlagged(entry), c.flagIcon == Icon::Flag);
}

constexpr auto OE = StoreKind::OutlookExpress;
constexpr auto Eml = StoreKind::EmlFile;
constexpr auto Mbox = StoreKind::MboxMessage;
constexpr auto None = Icon::None;
constexpr auto Closed = Icon::ClosedEnvelope;

// Several rows contradict themselves on purpose. OeAttachmentAndMarkFromFlags has read and
// attachments false in the header but the bits set, and must look read with a paper clip;
// MboxIgnoresFlagBits has it the other way round and shows neither clip nor flag. The open
// envelope appears for read mbox entries, while a read OutlookExpress entry keeps the closed one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowLook,
    testing::Values(RowLookCase{"OeUnreadIsBoldWithClosedEnvelope", OE, 0, false, false, 0, None,
                                None, None, Closed, true},
                    RowLookCase{"OeReadKeepsClosedEnvelope", OE, flags::kRead, true, false, 0, None,
                                None, None, Closed, false},
                    RowLookCase{"OeAttachmentAndMarkFromFlags", OE,
                                flags::kRead | flags::kHasAttachments | flags::kMarked, false,
                                false, 0, None, Icon::PaperClip, Icon::Flag, Closed, false},
                    RowLookCase{"OeHighPriority", OE, flags::kRead, false, false, 1,
                                Icon::PriorityHigh, None, None, Closed, false},
                    RowLookCase{"MboxReadHasOpenEnvelope", Mbox, 0, true, false, 5,
                                Icon::PriorityLow, None, None, Icon::OpenEnvelope, false},
                    RowLookCase{"MboxUnreadIsBold", Mbox, 0, false, true, 3, None, Icon::PaperClip,
                                None, Closed, true},
                    RowLookCase{"MboxIgnoresFlagBits", Mbox,
                                flags::kMarked | flags::kHasAttachments, true, false, 0, None, None,
                                None, Icon::OpenEnvelope, false},
                    RowLookCase{"EmlNeverBold", Eml, 0, false, true, 0, None, Icon::PaperClip, None,
                                Closed, false}),
    fixtures::rowName<RowLookCase>);

TEST(IncrementalSearch, ComparesOverTheShorterTextIgnoringCase) {
  ViewerNode node = ListNode().from("Müller <m@x>").subject("");
  const ListEntry entry{node, 0};
  const text::Locale& c = text::Locale::classic();
  // Equality means that one text starts with the other. Here the three typed letters are compared
  // with the first three of the cell; in the next check the typed text is longer, and the
  // comparison stops where the cell ends.
  EXPECT_EQ(treeIncrementalSearch(entry, Column::From, "mÜl", c), 0);
  EXPECT_EQ(treeIncrementalSearch(entry, Column::From, "MÜLLER <M@X> AND MORE", c), 0);
  // The sign is that of the typed text against the cell: "ma" sorts before "Mü" and gives a
  // negative result, "N" sorts after "M" and gives a positive one. Swapping the operands would
  // turn both round.
  EXPECT_LT(treeIncrementalSearch(entry, Column::From, "ma", c), 0);
  EXPECT_GT(treeIncrementalSearch(entry, Column::From, "N", c), 0);
  // The shorter text has no characters, so nothing is left to differ and an empty cell matches
  // whatever is typed.
  EXPECT_EQ(treeIncrementalSearch(entry, Column::Subject, "anything", c), 0);  // empty cell
  EXPECT_EQ(treeIncrementalSearch(entry, Column::Number, "1", c), 0);
}

}  // namespace
}  // namespace lettora::view
