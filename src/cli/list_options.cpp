// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_options.h"

#include <charconv>
#include <iostream>

#include "commands.h"

namespace lettora::cli {
namespace {

// The whole text must be one int: "3x" fails because parsing stops before the end, an empty or
// overflowing text through the error code. A leading minus is accepted, so callers must check the
// range.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

SortChoice parseSort(const std::string& value) {
  const std::size_t colon = value.find(':');
  // Without a colon, find() gives npos and substr() takes the whole text. "4:desc" means column 4
  // descending, "4" means ascending, and "4:" is refused below because its direction is empty.
  const std::optional<int> column = wholeNumber(std::string_view(value).substr(0, colon));
  if (!column || *column < 0 || *column >= view::kColumnCount) {
    throw CLI::ValidationError("--sort", "COLUMN must be 0 to 8: " + value);
  }
  SortChoice sort{static_cast<view::Column>(*column), view::SortDirection::Ascending};
  const std::string direction = colon == std::string::npos ? "asc" : value.substr(colon + 1);
  if (direction == "desc") {
    sort.direction = view::SortDirection::Descending;
  } else if (direction != "asc") {
    throw CLI::ValidationError("--sort", "the direction must be asc or desc: " + value);
  }
  return sort;
}

view::FilterField parseField(const std::string& value) {
  for (int i = 0; i < view::kFilterFieldCount; ++i) {
    const auto field = static_cast<view::FilterField>(i);
    // The position is compared as text, so "2" matches but "02" does not.
    if (value == std::to_string(i) || value == view::filterFieldText(field)) return field;
  }
  throw CLI::ValidationError("--field",
                             "FIELD must be 0 to 6 or one of the field choices, "
                             "\"From+Subject+To+Body\" to \"Source\": " +
                                 value);
}

}  // namespace

void addSortOption(CLI::App& command, std::optional<SortChoice>& sort) {
  // The callback writes through a reference while the command line is parsed, so the caller's
  // optional must still exist then. It stays as it was when --sort is not given.
  command.add_option_function<std::string>(
      "--sort", [&sort](const std::string& value) { sort = parseSort(value); },
      "Sort by a list column 0-8, ascending or with :desc descending (COLUMN[:asc|:desc])");
}

void addFilterOptions(CLI::App& command, FilterChoice& filter, bool required) {
  CLI::Option* field = command.add_option_function<std::string>(
      "--field", [&filter](const std::string& value) { filter.field = parseField(value); },
      "The filter's field choice: its position 0-6 or its text");
  CLI::Option* text = command.add_option("--text", filter.text, "The search text");
  if (required) {
    field->required();
    text->required();
  } else {
    // --field alone is allowed and leaves the search text as it was; --text alone is a parse
    // error.
    text->needs(field);
  }
}

std::unique_ptr<view::StoreWindow> openListedStore(const StoreArgs& args,
                                                   const text::Locale& locale,
                                                   const std::optional<SortChoice>& sort) {
  const stores::PathKind kind = storePathKind(args);
  if (kind == stores::PathKind::EmlFile) throw UsageError("A single message file has no list.");
  auto window = openStore(args, kind, std::cerr, locale);
  // Without a choice sort() is not called, and the list keeps the order openStore() gave it.
  if (sort) window->list().sort(sort->column, sort->direction);
  return window;
}

void applyFilterChoice(view::StoreWindow& window, const FilterChoice& filter) {
  // Without a field the window is left untouched, and the search text is ignored too. Otherwise
  // toggle() comes last, so that it acts with the chosen field and text already set.
  if (!filter.field) return;
  window.filter().setField(filter.field);
  window.filter().setText(filter.text);
  window.filter().toggle(window.list(), window.loader());
}

}  // namespace lettora::cli
