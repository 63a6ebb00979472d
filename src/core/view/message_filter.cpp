// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/message_filter.h"

#include <algorithm>

#include "text/case_fold.h"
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

// One pass over the rows with one search text.
class RowMatcher {
 public:
  RowMatcher(FilterField field, std::string_view search, EntryLoader& loader)
      : m_field(field), m_search(search), m_loader(loader) {}

  bool matches(const ListEntry& entry) {
    const stores::EmlHeader& header = entry.node.header;
    bool m = false;
    if (searchesCells(m_field)) {
      m = m_search.foundIn(fromCellText(header)) || m_search.foundIn(header.subject) ||
          m_search.foundIn(header.sendTo);
    } else if (m_field == FilterField::From) {
      m = m_search.foundIn(fromCellText(header));
    } else if (m_field == FilterField::Subject) {
      m = m_search.foundIn(header.subject);
    } else if (m_field == FilterField::To) {
      m = m_search.foundIn(header.sendTo);
    }
    if (m_field == FilterField::Source) {
      const Bytes raw = m_loader.loadEntryText(entry.node);
      if (!m) m = m_search.foundInBytes(raw);
    } else if (readsBody(m_field)) {
      const Bytes raw = m_loader.loadEntryText(entry.node);
      const mime::Message& message = m_loader.loadMessage(raw, mime::AttachmentContent::Count);
      if (!m) m = m_search.foundIn(bodyText(message, false));
    }
    return m;
  }

 private:
  FilterField m_field;
  text::CaseInsensitiveSearch m_search;
  EntryLoader& m_loader;
};

}  // namespace

std::string_view filterFieldText(FilterField field) {
  return kFieldTexts[static_cast<int>(field)];
}

void MessageFilter::toggle(StoreView& list, EntryLoader& loader) {
  m_on = !m_on;
  if (m_on) {
    applyFilter(list, loader);
  } else {
    showAllEntries(list);
  }
}

void MessageFilter::applyFilter(StoreView& list, EntryLoader& loader) {
  const bool known = std::any_of(m_history.begin(), m_history.end(), [&](const std::string& used) {
    return text::compareIgnoreCase(used, m_text) == 0;
  });
  if (!known) m_history.push_back(m_text);

  if (!m_field) {
    for (std::size_t e : list.order()) list.setVisible(e, false);
    return;
  }
  RowMatcher matcher(*m_field, m_text, loader);
  for (std::size_t e : list.order()) list.setVisible(e, matcher.matches(list.entry(e)));
}

void MessageFilter::showAllEntries(StoreView& list) {
  for (std::size_t e = 0; e < list.entryCount(); ++e) list.setVisible(e, true);
}

}  // namespace lettora::view
