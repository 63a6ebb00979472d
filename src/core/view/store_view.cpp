// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/store_view.h"

#include <algorithm>
#include <numeric>

#include "view/program_texts.h"

namespace lettora::view {
namespace {

// Keeps the state of a message list apart from the stored entries. Flags, check marks and
// visibility are indexed by entry, while m_order maps rows to entries; sorting rearranges m_order
// alone, so marks stay with their messages. Commands and searches walk m_order and test
// visibility, and saving takes its rows from checkedVisibleEntries. The flags collected here
// follow the order of the store's entries, which lets the same index serve both.
std::vector<std::uint32_t> oeFlagsOf(const stores::Store& store) {
  std::vector<std::uint32_t> flags;
  if (store.kind() != stores::StoreKind::OutlookExpress) return flags;
  flags.reserve(store.entries().size());
  for (const stores::ViewerNode& node : store.entries()) flags.push_back(store.msgInfo(node).flags);
  return flags;
}

}  // namespace

StoreView::StoreView(std::span<const stores::ViewerNode> nodes, std::vector<std::uint32_t> oeFlags,
                     const text::Locale& locale)
    : m_nodes(nodes),
      m_oeFlags(std::move(oeFlags)),
      m_locale(locale),
      m_order(nodes.size()),
      m_checked(nodes.size(), false),
      m_visible(nodes.size(), true) {
  // Gives every entry a flags value, 0 where none was passed, so entry() can index the vector for
  // any store kind.
  m_oeFlags.resize(nodes.size(), 0);
  // Row n shows entry n until the first sort.
  std::iota(m_order.begin(), m_order.end(), std::size_t{0});
  m_deletedCount = static_cast<std::size_t>(std::count_if(
      nodes.begin(), nodes.end(), [](const stores::ViewerNode& node) { return node.deleted; }));
}

// The view keeps a span of the entries and a reference to the locale, not copies.
StoreView::StoreView(const stores::Store& store)
    : StoreView(store.entries(), oeFlagsOf(store), store.locale()) {}

ListEntry StoreView::entry(std::size_t entry) const {
  return {m_nodes[entry], m_oeFlags[entry]};
}

int StoreView::treeCompareNodes(std::size_t a, std::size_t b, Column column) const {
  return view::treeCompareNodes(entry(a), entry(b), column, m_locale);
}

void StoreView::sort(Column column, SortDirection direction) {
  m_sortColumn = column;
  m_sortDirection = direction;
  // Descending order negates the comparison instead of reversing the finished list. Equal rows
  // compare as 0 either way, so they keep their order in both directions.
  const int sign = direction == SortDirection::Ascending ? 1 : -1;
  // Starts from the current order, so an earlier sort still decides ties: sorting by one column
  // and then another leaves equal rows of the second ordered by the first.
  std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) {
    return sign * treeCompareNodes(a, b, column) < 0;
  });
}

// A new view already has Received, descending, as its sort column, so a first click on that header
// sorts ascending.
void StoreView::treeHeaderClick(Column column) {
  if (column != m_sortColumn) {
    sort(column, SortDirection::Ascending);
  } else {
    sort(column, m_sortDirection == SortDirection::Ascending ? SortDirection::Descending
                                                             : SortDirection::Ascending);
  }
}

// Returns a row, not an entry. With 5 rows and start 3 it visits rows 3, 4, 0, 1, 2. An empty list
// never enters the loop, so the remainder is not taken by zero.
std::optional<std::size_t> StoreView::incrementalSearch(std::string_view typed, Column column,
                                                        std::size_t start) const {
  const std::size_t rows = m_order.size();
  for (std::size_t step = 0; step < rows; ++step) {
    const std::size_t row = (start + step) % rows;
    const std::size_t e = m_order[row];
    if (m_visible[e] && treeIncrementalSearch(entry(e), column, typed, m_locale) == 0) return row;
  }
  return std::nullopt;
}

// `change` gets the current mark and returns the new one, which lets checking, unchecking and
// inverting share the rule that hidden rows are left alone.
template <typename Change>
void StoreView::changeVisibleChecks(Change change) {
  for (std::size_t e : m_order) {
    if (m_visible[e]) m_checked[e] = change(m_checked[e]);
  }
}

void StoreView::checkAll() {
  changeVisibleChecks([](bool) { return true; });
}

void StoreView::uncheckAll() {
  changeVisibleChecks([](bool) { return false; });
}

void StoreView::invertSelection() {
  changeVisibleChecks([](bool checked) { return !checked; });
}

std::size_t StoreView::visibleCount() const {
  return static_cast<std::size_t>(std::count(m_visible.begin(), m_visible.end(), true));
}

std::size_t StoreView::checkedCount() const {
  return static_cast<std::size_t>(std::count(m_checked.begin(), m_checked.end(), true));
}

// Follows m_order, so files are saved in the order the list shows.
std::vector<std::size_t> StoreView::checkedVisibleEntries() const {
  std::vector<std::size_t> entries;
  for (std::size_t e : m_order) {
    if (m_checked[e] && m_visible[e]) entries.push_back(e);
  }
  return entries;
}

// For 10 entries, a filter leaving 4 visible, 2 checked and none deleted, this gives "Total: 10
// Visible: 4   Selected: 2". The labels are plain words joined to their counts here, whereas the
// deleted text is a full pattern with its own placeholder.
std::string StoreView::statusText(bool filterOn, const TextCatalog& texts) const {
  const auto part = [&texts](TextId label, std::size_t count) {
    return formatText("%s: %d", {texts.pattern(label), std::to_string(count)});
  };
  std::string status = part(TextId::Total, entryCount());
  if (filterOn) status += "   " + part(TextId::Visible, visibleCount());
  if (const std::size_t checked = checkedCount(); checked > 0) {
    status += "   " + part(TextId::Selected, checked);
  }
  if (m_deletedCount > 0)
    status += "   " + texts.compose(TextId::DeletedFound, {std::to_string(m_deletedCount)});
  return status;
}

ControlStates StoreView::controlStates(bool hasFocusedRow) const {
  return {checkedCount() > 0, hasFocusedRow};
}

}  // namespace lettora::view
