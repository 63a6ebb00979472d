// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "progress.h"
#include "stores/message_info.h"
#include "stores/store.h"
#include "stores/viewer_node.h"
#include "view/entry_loader.h"
#include "view/message_filter.h"
#include "view/program_texts.h"
#include "view/store_view.h"

namespace lettora::view {

// One entry of the list as the front ends show it; `info` is the reader's record of an
// Outlook Express entry.
struct ListedEntry {
  const stores::ViewerNode& node;
  const stores::MessageInfo* info;  // an Outlook Express entry's, else none
};

// A store window without its widgets: the store it opened (once, for its whole life), the
// list over the store's entries, the loader that reads entries for the filter and for saving,
// and the filter bar. The list and the loader exist only once the store is open, so nothing
// they hold can be invalidated by a later call.
class StoreWindow {
 public:
  // The options' locale formats and sorts the list.
  explicit StoreWindow(stores::StoreOptions options = {},
                       const TextCatalog& texts = TextCatalog::english());
  StoreWindow(const StoreWindow&) = delete;
  StoreWindow& operator=(const StoreWindow&) = delete;

  // Opens the store and lists it. Throws lettora::Error, and std::logic_error when called a
  // second time. A cancelled `progress` keeps the entries listed so far.
  void openFile(const std::filesystem::path& path, stores::StoreKind kind,
                const Progress& progress = {});
  bool isOpen() const { return m_list != nullptr; }

  // Only while open.
  const stores::Store& store() const { return m_store; }
  StoreView& list() { return *m_list; }
  const StoreView& list() const { return *m_list; }
  EntryLoader& loader() { return *m_loader; }
  MessageFilter& filter() { return m_filter; }
  const MessageFilter& filter() const { return m_filter; }

  // The entry whose "#" column shows `number`. Throws lettora::Error when there is none.
  const stores::ViewerNode& entryByNumber(int number) const;
  // The rows in list order, only the visible ones with `visibleOnly`.
  std::vector<ListedEntry> listedEntries(bool visibleOnly) const;
  // Where the window's composed texts come from.
  const TextCatalog& texts() const { return m_texts; }
  const text::Locale& locale() const { return m_store.locale(); }
  // Status panel 0.
  std::string statusText() const { return m_list->statusText(m_filter.isOn(), m_texts); }

 private:
  const TextCatalog& m_texts;
  stores::Store m_store;
  std::unique_ptr<StoreView> m_list;
  std::unique_ptr<EntryLoader> m_loader;
  MessageFilter m_filter;
};

}  // namespace lettora::view
