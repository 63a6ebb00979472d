// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress.h"
#include "view/entry_loader.h"
#include "view/store_view.h"

namespace lettora::view {

// The field choices of the filter bar, in their order.
enum class FilterField { FromSubjectToBody, FromSubjectTo, From, Subject, To, Body, Source };
inline constexpr int kFilterFieldCount = 7;

// "From+Subject+To+Body", "From+Subject+To", "From", "Subject", "To", "Body", "Source".
std::string_view filterFieldText(FilterField field);

// The visibility one pass of the filter decides, before it is applied to the list: for the
// first `decided` rows of `rows` (the list order when the pass began), `visible` by entry.
struct FilterPass {
  std::vector<std::size_t> rows;
  std::vector<bool> visible;
  std::size_t decided = 0;
  std::optional<std::string> error;  // reading or parsing the next row failed
  bool cancelled = false;            // the progress was cancelled; nothing is to change
};

// The filter bar of a store window: the field choice (none when the window opens), the search
// text with the history of texts used, and the state, off at first. Filtering only hides rows.
// A text contains the search text when it occurs in it ignoring case (both compared in upper
// case); an empty search text is contained in every text.
class MessageFilter {
 public:
  std::optional<FilterField> field() const { return m_field; }
  // Takes effect at the next applyFilter.
  void setField(std::optional<FilterField> field) { m_field = field; }
  const std::string& text() const { return m_text; }
  void setText(std::string text) { m_text = std::move(text); }
  const std::vector<std::string>& history() const { return m_history; }
  bool isOn() const { return m_on; }
  void setOn(bool on) { m_on = on; }

  // Inverts the state, then applies the filter (on) or shows every row (off). When applying
  // fails the state stays on (the error is thrown); when it is cancelled the rows and the
  // state stay as they were.
  void toggle(StoreView& list, EntryLoader& loader, const Progress& progress = {});
  // Adds the text to the history unless it is there (ignoring case), then decides every row's
  // visibility in list order. The body and source choices read every entry from the store,
  // and the body choices parse it. An error reading or parsing an entry ends the pass at that
  // row: the rows before it have their new visibility, the rest keep theirs.
  void applyFilter(StoreView& list, EntryLoader& loader, const Progress& progress = {});
  static void showAllEntries(StoreView& list);

  // The steps of applyFilter for a front end that evaluates on a worker thread: the history,
  // the pass (which reads the list and the store but changes neither), and applying it.
  void rememberText();
  FilterPass evaluate(const StoreView& list, EntryLoader& loader,
                      const Progress& progress = {}) const;
  static void applyPass(StoreView& list, const FilterPass& pass);

 private:
  std::optional<FilterField> m_field;
  std::string m_text;
  std::vector<std::string> m_history;
  bool m_on = false;
};

}  // namespace lettora::view
