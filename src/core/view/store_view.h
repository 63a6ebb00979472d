// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stores/store.h"
#include "stores/viewer_node.h"
#include "text/locale.h"
#include "view/list_columns.h"
#include "view/program_texts.h"

namespace lettora::view {

enum class SortDirection { Ascending, Descending };

// What a store window enables: the "Save" submenu and "Message view...".
struct ControlStates {
  bool save = false;
  bool messageView = false;
};

// The message list of one store window without its widgets: the entries in list order, their
// check marks and visibility, the sort column and direction, the status line. An entry is
// named by its position in the store's entry vector; a row is a position in list order. Every
// entry carries a check box, unchecked at first, and is visible at first.
class StoreView {
 public:
  // `nodes` must outlive the view. `oeFlags` holds the Flags of each Outlook Express entry's
  // MessageInfo, by entry (empty for the other kinds). The rows stay in store order until
  // they are sorted; the header shows "Received", descending, as a new window does.
  explicit StoreView(std::span<const stores::ViewerNode> nodes,
                     std::vector<std::uint32_t> oeFlags = {},
                     const text::Locale& locale = text::Locale::classic());

  // The entries of an opened store, which must outlive the view, sorted by its locale.
  explicit StoreView(const stores::Store& store);

  // What the list sorts and formats its cells by.
  const text::Locale& locale() const { return m_locale; }
  std::size_t entryCount() const { return m_nodes.size(); }
  ListEntry entry(std::size_t entry) const;
  // The entries in list order.
  const std::vector<std::size_t>& order() const { return m_order; }

  int treeCompareNodes(std::size_t a, std::size_t b, Column column) const;

  Column sortColumn() const { return m_sortColumn; }
  SortDirection sortDirection() const { return m_sortDirection; }
  // Sorts the rows by the column's comparison, reversed for descending order; rows that
  // compare equal keep their order.
  void sort(Column column, SortDirection direction);
  // The sort column again reverses the direction; another column sorts ascending.
  void treeHeaderClick(Column column);

  // The first visible row from list position `start` on, wrapping around, whose cell in
  // `column` the typed text hits; none when no row does.
  std::optional<std::size_t> incrementalSearch(std::string_view typed, Column column,
                                               std::size_t start) const;

  bool isChecked(std::size_t entry) const { return m_checked[entry]; }
  void setChecked(std::size_t entry, bool checked) { m_checked[entry] = checked; }
  bool isVisible(std::size_t entry) const { return m_visible[entry]; }
  void setVisible(std::size_t entry, bool visible) { m_visible[entry] = visible; }

  // The check commands touch only visible rows; hidden rows keep their check marks.
  void checkAll();
  void uncheckAll();
  void invertSelection();

  std::size_t visibleCount() const;
  // Checked rows, hidden ones included.
  std::size_t checkedCount() const;
  // The entries marked deleted.
  std::size_t deletedCount() const { return m_deletedCount; }
  // The entries that are checked and visible, in list order.
  std::vector<std::size_t> checkedVisibleEntries() const;

  // Status panel 0: "Total: %d", then, while the filter is on, "   Visible: %d", then, when a
  // row is checked, "   Selected: %d", then, when entries are marked deleted,
  // "   %d deleted messages found.".
  std::string statusText(bool filterOn,
                         const TextCatalog& texts = TextCatalog::english()) const;
  ControlStates controlStates(bool hasFocusedRow) const;

 private:
  template <typename Change>
  void changeVisibleChecks(Change change);

  std::span<const stores::ViewerNode> m_nodes;
  std::vector<std::uint32_t> m_oeFlags;
  const text::Locale& m_locale;
  std::vector<std::size_t> m_order;
  std::vector<bool> m_checked;
  std::vector<bool> m_visible;
  std::size_t m_deletedCount = 0;  // entries marked deleted
  Column m_sortColumn = Column::Received;
  SortDirection m_sortDirection = SortDirection::Descending;
};

}  // namespace lettora::view
