// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/message_filter.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "error.h"
#include "parallel/in_order.h"
#include "text/case_fold.h"
#include "text/case_insensitive_search.h"
#include "view/body_text.h"

namespace lettora::view {
namespace {

constexpr std::string_view kFieldTexts[kFilterFieldCount] = {
    "From+Subject+To+Body", "From+Subject+To", "From", "Subject", "To", "Body", "Source"};

bool searchesCells(FilterField field) {
  return field == FilterField::FromSubjectToBody || field == FilterField::FromSubjectTo;
}

bool readsBody(FilterField field) {
  return field == FilterField::FromSubjectToBody || field == FilterField::Body;
}

// What the filter found for one row: whether it matches, and the number of parts of the
// message when it was parsed.
struct RowMatch {
  bool matches = false;
  std::optional<std::size_t> parts;
};

// One pass over the rows with one search text, reading and parsing with a loader of its own,
// so that each thread of a pass has one.
class RowMatcher {
 public:
  RowMatcher(FilterField field, std::string_view search, const stores::Store& store)
      : m_field(field), m_search(search), m_loader(store) {}

  RowMatch matches(const ListEntry& entry) {
    if (m_field == FilterField::Source) {
      return {m_search.foundInBytes(m_loader.loadEntryText(entry.node)), std::nullopt};
    }
    const bool inCells = cellsMatch(entry.node.header);
    if (!readsBody(m_field)) return {inCells, std::nullopt};
    // The entry is read and parsed even when its cells match, so an entry that cannot be read
    // stops the pass whatever its cells say.
    const Bytes raw = m_loader.loadEntryText(entry.node);
    const mime::Message& message = m_loader.loadMessage(raw, mime::AttachmentContent::Skip);
    return {inCells || bodyTextHolds(message, m_search), message.messageParts().size()};
  }

 private:
  bool cellsMatch(const stores::EmlHeader& header) {
    if (searchesCells(m_field)) {
      return m_search.foundIn(fromCellText(header)) || m_search.foundIn(header.subject) ||
             m_search.foundIn(header.sendTo);
    }
    switch (m_field) {
      case FilterField::From:
        return m_search.foundIn(fromCellText(header));
      case FilterField::Subject:
        return m_search.foundIn(header.subject);
      case FilterField::To:
        return m_search.foundIn(header.sendTo);
      default:
        return false;
    }
  }

  FilterField m_field;
  text::CaseInsensitiveSearch m_search;
  EntryLoader m_loader;
};

}  // namespace

std::string_view filterFieldText(FilterField field) {
  return kFieldTexts[static_cast<int>(field)];
}

void MessageFilter::toggle(StoreView& list, EntryLoader& loader, const Progress& progress) {
  if (m_on) {
    m_on = false;
    showAllEntries(list);
    return;
  }
  m_on = true;
  applyFilter(list, loader, progress);
}

void MessageFilter::applyFilter(StoreView& list, EntryLoader& loader, const Progress& progress) {
  rememberText();
  const FilterPass pass = evaluate(list, loader, progress);
  if (pass.cancelled) {
    m_on = false;
    return;
  }
  applyPass(list, pass);
  if (pass.error) throw Error(*pass.error);
}

void MessageFilter::rememberText() {
  const bool known = std::any_of(m_history.begin(), m_history.end(), [&](const std::string& used) {
    return text::compareIgnoreCase(used, m_text) == 0;
  });
  if (!known) m_history.push_back(m_text);
}

FilterPass MessageFilter::evaluate(const StoreView& list, EntryLoader& loader,
                                   const Progress& progress) const {
  FilterPass pass;
  pass.rows = list.order();
  pass.visible.assign(list.entryCount(), false);
  if (!m_field) {
    pass.decided = pass.rows.size();
    return pass;
  }
  const unsigned threads = parallel::threadCountFor(loader.store().threads().count);
  std::vector<std::unique_ptr<RowMatcher>> matchers;
  for (unsigned worker = 0; worker < std::max(1u, threads); ++worker) {
    matchers.push_back(std::make_unique<RowMatcher>(*m_field, m_text, loader.store()));
  }
  // A row's match, or why it could not be read.
  using Result = std::variant<RowMatch, std::string>;
  const auto match = [&](std::size_t row, unsigned worker) -> Result {
    try {
      return matchers[worker]->matches(list.entry(pass.rows[row]));
    } catch (const Error& error) {
      return std::string(error.what());
    }
  };
  // The window's loader numbers parts as if it had parsed the messages itself, in row order.
  std::size_t earlierParts = 0;
  std::optional<std::size_t> lastParts;
  const auto take = [&](std::size_t row, Result&& result) {
    if (const auto* error = std::get_if<std::string>(&result)) {
      pass.error = *error;
      return false;
    }
    const RowMatch& found = std::get<RowMatch>(result);
    pass.visible[pass.rows[row]] = found.matches;
    pass.decided = row + 1;
    if (found.parts) {
      earlierParts += lastParts.value_or(0);
      lastParts = found.parts;
    }
    return true;
  };
  pass.cancelled = !parallel::forEachInOrder(threads, pass.rows.size(), progress, match, take);
  if (lastParts) loader.followMessagesParsedElsewhere(earlierParts, *lastParts);
  return pass;
}

void MessageFilter::applyPass(StoreView& list, const FilterPass& pass) {
  for (std::size_t row = 0; row < pass.decided; ++row) {
    const std::size_t e = pass.rows[row];
    list.setVisible(e, pass.visible[e]);
  }
}

void MessageFilter::showAllEntries(StoreView& list) {
  for (std::size_t e = 0; e < list.entryCount(); ++e) list.setVisible(e, true);
}

}  // namespace lettora::view
