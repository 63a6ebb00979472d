// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store_access.h"
#include "view/message_filter.h"
#include "view/store_view.h"
#include "view/store_window.h"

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

// A store window over a store that has a list (any kind but a single message file), sorted
// as chosen. Its problem lines go to stderr.
std::unique_ptr<view::StoreWindow> openListedStore(const StoreArgs& args,
                                                   const text::Locale& locale,
                                                   const std::optional<SortChoice>& sort = {});

// Switches the filter on when a field was chosen.
void applyFilterChoice(view::StoreWindow& window, const FilterChoice& filter);

}  // namespace lettora::cli
