// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/english_collation.h"
#include "fixtures/list_node.h"
#include "fixtures/row_name.h"
#include "stores/message_info.h"
#include "view/store_view.h"

namespace lettora::view {
namespace {

using fixtures::ListNode;
using stores::StoreKind;
using stores::ViewerNode;
namespace flags = stores::message_flags;

// Exercises StoreView without any files, on lists of nodes built in memory. A table sorts one
// small store per column in both directions and compares the order of entries; further tests cover
// header clicks, typing to search, check marks, the status line and the enabled commands. Entries
// keep their store index for checks and visibility, while sorting changes only their position in
// the list, and search works on those positions.
DateTime day(int d) {
  return DateTime::fromCalendar({2021, 3, d, 12, 0, 0}, 0);
}

// A small store of one kind and the order its entries take when sorted by one column.
struct SortCase : fixtures::NamedRow {
  Column column;
  std::vector<ViewerNode> nodes;
  // One value per node for Outlook Express entries; the cases of the other kinds leave it empty.
  std::vector<std::uint32_t> oeFlags;
  // Store indexes in list order: {1, 2, 0} means that entry 1 is shown first.
  std::vector<std::size_t> ascending;
  // Given separately because it is not always the reverse: equal entries keep their store order in
  // both directions, as in {1, 3, 0, 2} and {0, 2, 1, 3} for the mailbox attachments.
  std::vector<std::size_t> descending;
};

class SortOrder : public testing::TestWithParam<SortCase> {};

TEST_P(SortOrder, BothDirections) {
  const auto english = fixtures::englishCollation();
  // The expected orders depend on English collation, so without that locale the case is skipped
  // and not failed.
  if (!english) GTEST_SKIP() << "the en_US.UTF-8 locale is not installed";
  const SortCase& c = GetParam();
  StoreView view(c.nodes, c.oeFlags, *english);
  view.sort(c.column, SortDirection::Ascending);
  EXPECT_EQ(view.order(), c.ascending);
  view.sort(c.column, SortDirection::Descending);
  EXPECT_EQ(view.order(), c.descending);
}

ListNode oe(std::int32_t index) {
  return ListNode(StoreKind::OutlookExpress, index);
}
ListNode eml(std::int32_t index) {
  return ListNode(StoreKind::EmlFile, index);
}
ListNode mbox(std::int32_t index) {
  return ListNode(StoreKind::MboxMessage, index);
}

// The values are chosen so that a simpler comparison would give another order. Sizes 9, 100 and
// 10000 would sort as 100, 10000, 9 if compared as text. "apple" precedes "Apple" and "Éva"
// precedes "Zoe" by collation, while by bytes both pairs would turn round. The entry from Yolanda
// comes first because its sender is adam@x. The garbled date counts as no date and goes before the
// real ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortOrder,
    testing::Values(
        SortCase{
            "NumberByIndex", Column::Number, {mbox(2), mbox(0), mbox(1)}, {}, {1, 2, 0}, {0, 2, 1}},
        SortCase{"FromUsesSenderWhereThereIsOne",
                 Column::From,
                 {eml(0).from("zed@x"), eml(1).from("Yolanda <y@x>").sender("adam@x"),
                  eml(2).from("mike@x")},
                 {},
                 {1, 2, 0},
                 {0, 2, 1}},
        SortCase{"SubjectByLinguisticCollation",
                 Column::Subject,
                 {oe(0).subject("banana"), oe(1).subject("Apple"), oe(2).subject("apple")},
                 {flags::kRead, flags::kRead, flags::kRead},
                 {2, 1, 0},
                 {0, 1, 2}},
        SortCase{
            "ToByCollation",
            Column::To,
            {mbox(0).sendTo("Éva <e@x>"), mbox(1).sendTo("Zoe <z@x>"), mbox(2).sendTo("Dan <d@x>")},
            {},
            {2, 0, 1},
            {1, 0, 2}},
        SortCase{"ReceivedWithNoDateFirst",
                 Column::Received,
                 {mbox(0).timestamp(day(9)), mbox(1).date("garbled"), mbox(2).timestamp(day(3))},
                 {},
                 {1, 2, 0},
                 {0, 2, 1}},
        SortCase{"SizeAsNumber",
                 Column::Size,
                 {eml(0).size(10000), eml(1).size(9), eml(2).size(100)},
                 {},
                 {1, 2, 0},
                 {0, 2, 1}},
        SortCase{"PriorityAsNumber",
                 Column::Priority,
                 {mbox(0).priority(5), mbox(1).priority(1), mbox(2).priority(3)},
                 {},
                 {1, 2, 0},
                 {0, 2, 1}},
        SortCase{"MboxAttachmentsLast",
                 Column::Attachments,
                 {mbox(0).attachments(), mbox(1), mbox(2).attachments(), mbox(3)},
                 {},
                 {1, 3, 0, 2},
                 {0, 2, 1, 3}},
        SortCase{"OeAttachmentsByFlag",
                 Column::Attachments,
                 {oe(0), oe(1), oe(2)},
                 {flags::kHasAttachments, flags::kRead, flags::kHasAttachments | flags::kMarked},
                 {1, 0, 2},
                 {0, 2, 1}},
        SortCase{"OeMarkByFlag",
                 Column::Flag,
                 {oe(0), oe(1), oe(2)},
                 {flags::kMarked, flags::kHasAttachments, 0},
                 {1, 2, 0},
                 {0, 1, 2}},
        SortCase{"EmlMarkLeavesEveryPairEqual",
                 Column::Flag,
                 {eml(0).subject("b"), eml(1).subject("a"), eml(2).subject("c")},
                 {},
                 {0, 1, 2},
                 {0, 1, 2}}),
    fixtures::rowName<SortCase>);

TEST(HeaderClick, SameColumnReversesAnotherStartsAscending) {
  const std::vector<ViewerNode> nodes = {mbox(0).size(30).timestamp(day(1)),
                                         mbox(1).size(10).timestamp(day(3)),
                                         mbox(2).size(20).timestamp(day(2))};
  StoreView view(nodes);
  // A new view already reports Received, descending, so the first click on that column counts as a
  // click on the current one and reverses it.
  EXPECT_EQ(view.sortColumn(), Column::Received);
  EXPECT_EQ(view.sortDirection(), SortDirection::Descending);

  view.treeHeaderClick(Column::Received);  // right after loading: ascending
  EXPECT_EQ(view.order(), (std::vector<std::size_t>{0, 2, 1}));
  view.treeHeaderClick(Column::Size);
  EXPECT_EQ(view.sortDirection(), SortDirection::Ascending);
  EXPECT_EQ(view.order(), (std::vector<std::size_t>{1, 2, 0}));
  view.treeHeaderClick(Column::Size);
  EXPECT_EQ(view.sortDirection(), SortDirection::Descending);
  EXPECT_EQ(view.order(), (std::vector<std::size_t>{0, 2, 1}));
  // Coming back to a column starts ascending again; its earlier direction is not remembered.
  view.treeHeaderClick(Column::Received);
  EXPECT_EQ(view.sortColumn(), Column::Received);
  EXPECT_EQ(view.sortDirection(), SortDirection::Ascending);
}

TEST(IncrementalSearch, FindsVisibleRowsFromTheStartRowOn) {
  const std::vector<ViewerNode> nodes = {mbox(0).from("alice@x"), mbox(1).from("Bob <b@x>"),
                                         mbox(2).from("bert@x"), mbox(3).from("")};
  StoreView view(nodes);
  // Case is ignored and the typed text is matched against the start of the cell.
  EXPECT_EQ(view.incrementalSearch("BO", Column::From, 0), 1u);
  EXPECT_EQ(view.incrementalSearch("b", Column::From, 2), 2u);   // from the start row on
  EXPECT_EQ(view.incrementalSearch("al", Column::From, 1), 3u);  // an empty cell is a hit
  // Hides the row with the empty cell, which would otherwise be hit before the search wraps, and
  // would also match "zz" below.
  view.setVisible(3, false);
  EXPECT_EQ(view.incrementalSearch("al", Column::From, 1), 0u);  // wraps around
  // Only the shorter of the two texts is compared, so typing beyond the end of "alice@x" still
  // finds it. The same rule makes an empty cell match anything.
  EXPECT_EQ(view.incrementalSearch("ALICE@X and more", Column::From, 1), 0u);
  EXPECT_FALSE(view.incrementalSearch("zz", Column::From, 0).has_value());

  view.sort(Column::Number, SortDirection::Descending);  // rows are list positions
  // The numbers now run 4, 3, 2, 1. The hidden entry 4 still takes position 0, so number 3 is
  // found at position 1, although its store index is 2.
  EXPECT_EQ(view.incrementalSearch("3", Column::Number, 0), 1u);
}

class ChecksAndStatus : public testing::Test {
 protected:
  // Declared before the view, which is built from it.
  std::vector<ViewerNode> m_nodes = {mbox(0), mbox(1), mbox(2), mbox(3), mbox(4)};
  StoreView m_view{m_nodes};
};

TEST_F(ChecksAndStatus, CheckCommandsTouchOnlyVisibleRows) {
  m_view.setChecked(1, true);
  // Row 1 is hidden while checked and row 3 while unchecked, so the commands below can be seen to
  // leave both states alone.
  m_view.setVisible(1, false);
  m_view.setVisible(3, false);

  m_view.checkAll();
  EXPECT_EQ(m_view.checkedVisibleEntries(), (std::vector<std::size_t>{0, 2, 4}));
  EXPECT_EQ(m_view.checkedCount(), 4u);  // the hidden row checked before counts
  EXPECT_FALSE(m_view.isChecked(3));

  m_view.setChecked(2, false);
  // Of the visible rows 0 and 4 are checked and 2 is not, so inverting leaves only row 2.
  m_view.invertSelection();
  EXPECT_EQ(m_view.checkedVisibleEntries(), (std::vector<std::size_t>{2}));
  EXPECT_TRUE(m_view.isChecked(1));

  m_view.uncheckAll();
  // The mark that remains belongs to the hidden row 1.
  EXPECT_EQ(m_view.checkedCount(), 1u);
  EXPECT_TRUE(m_view.isChecked(1));
}

TEST_F(ChecksAndStatus, SavedRowsFollowTheListOrder) {
  m_view.checkAll();
  m_view.sort(Column::Number, SortDirection::Descending);
  // Saving goes through the rows in this order, so the sort chosen by the user also decides the
  // order of the files written.
  EXPECT_EQ(m_view.checkedVisibleEntries(), (std::vector<std::size_t>{4, 3, 2, 1, 0}));
}

TEST_F(ChecksAndStatus, StatusLineCountsTotalVisibleAndChecked) {
  EXPECT_EQ(m_view.statusText(false), "Total: 5");
  m_view.setVisible(0, false);
  m_view.setVisible(1, false);
  EXPECT_EQ(m_view.statusText(true), "Total: 5   Visible: 3");
  // Row 0 is hidden but still counts as selected, which is why the line shows 2. The argument only
  // decides whether the visible count appears.
  m_view.setChecked(0, true);
  m_view.setChecked(4, true);
  EXPECT_EQ(m_view.statusText(true), "Total: 5   Visible: 3   Selected: 2");
  EXPECT_EQ(m_view.statusText(false), "Total: 5   Selected: 2");
}

TEST(DeletedEntries, AreCountedLastOnTheStatusLine) {
  std::vector<ViewerNode> nodes(4);
  nodes[1].deleted = true;
  nodes[3].deleted = true;
  StoreView view(nodes);
  view.setChecked(0, true);
  // Deleted entries are part of the total and of the visible rows; the closing note counts them
  // once more.
  EXPECT_EQ(view.statusText(true), "Total: 4   Visible: 4   Selected: 1   2 deleted messages found.");
}

TEST_F(ChecksAndStatus, SaveNeedsACheckedRowAndViewAFocusedOne) {
  EXPECT_FALSE(m_view.controlStates(false).save);
  // The argument tells whether a row has the focus, and viewing depends on that and not on check
  // marks.
  EXPECT_TRUE(m_view.controlStates(true).messageView);
  m_view.setChecked(2, true);
  m_view.setVisible(2, false);
  // A checked row enables saving even while it is hidden.
  EXPECT_TRUE(m_view.controlStates(false).save);
  EXPECT_FALSE(m_view.controlStates(false).messageView);
}

TEST(EmptyStore, ShowsTotalZeroAndDisablesCommands) {
  const std::vector<ViewerNode> none;
  StoreView view(none);
  // Sorting and checking must also work with no rows at all.
  view.sort(Column::Subject, SortDirection::Ascending);
  view.checkAll();
  EXPECT_EQ(view.statusText(true), "Total: 0   Visible: 0");
  EXPECT_FALSE(view.controlStates(false).save);
  EXPECT_FALSE(view.controlStates(false).messageView);
  EXPECT_FALSE(view.incrementalSearch("a", Column::From, 0).has_value());
}

}  // namespace
}  // namespace lettora::view
