// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output.h"
#include "store_access.h"
#include "stores/store.h"
#include "view/entry_loader.h"
#include "view/message_filter.h"
#include "view/store_view.h"

namespace lettora::cli {

// --sort COLUMN[:asc|:desc]: a column 0-8 of the list, ascending unless ":desc" follows.
struct SortChoice {
  view::Column column = view::Column::Number;
  view::SortDirection direction = view::SortDirection::Ascending;
};
void addSortOption(CLI::App& command, std::optional<SortChoice>& sort);

// --field FIELD --text TEXT: the filter bar's field choice (its position 0-6 or its text) and
// search text.
struct FilterChoice {
  std::optional<view::FilterField> field;
  std::string text;
};
void addFilterOptions(CLI::App& command, FilterChoice& filter, bool required);

// A store that has a list: any kind but a single message file. Its problem lines go to
// stderr.
std::unique_ptr<stores::Store> openListedStore(const StoreArgs& args);

// A store window over an opened store: its list, sorted as chosen, and the filter switched on
// when a field was chosen.
class StoreWindow {
 public:
  explicit StoreWindow(const stores::Store& store)
      : m_store(store), m_list(store), m_loader(store) {}

  view::StoreView& list() { return m_list; }
  view::EntryLoader& loader() { return m_loader; }

  void sort(const std::optional<SortChoice>& sort);
  void filter(const FilterChoice& filter);

  // The rows in list order, only the visible ones with `visibleOnly`.
  std::vector<ListedEntry> listedEntries(bool visibleOnly) const;

 private:
  const stores::Store& m_store;
  view::StoreView m_list;
  view::EntryLoader m_loader;
};

}  // namespace lettora::cli
