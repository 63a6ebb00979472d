// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/store_window.h"

#include <stdexcept>

#include "error.h"

namespace lettora::view {

// Opens one store and hands out its entries, by number or as rows. openFile fills the store before
// it builds the list and the loader over it, so a read that throws leaves isOpen() false.
// entryByNumber searches the store itself, while listedEntries goes through the list and must not
// be called before openFile.
StoreWindow::StoreWindow(stores::StoreOptions options, const TextCatalog& texts)
    : m_texts(texts), m_store(options) {}

void StoreWindow::openFile(const std::filesystem::path& path, stores::StoreKind kind,
                           const Progress& progress) {
  if (isOpen()) throw std::logic_error("a store window opens its store once");
  m_store.openFile(path, kind, progress);
  m_list = std::make_unique<StoreView>(m_store);
  m_loader = std::make_unique<EntryLoader>(m_store);
}

const stores::ViewerNode& StoreWindow::entryByNumber(int number) const {
  for (const stores::ViewerNode& node : m_store.entries()) {
    // The shown numbers count from 1 and the indexes from 0: number 5 finds the node with index 4.
    if (static_cast<std::int64_t>(node.index) + 1 == number) return node;
  }
  throw Error("Entry " + std::to_string(number) + " does not exist.");
}

std::vector<ListedEntry> StoreWindow::listedEntries(bool visibleOnly) const {
  std::vector<ListedEntry> entries;
  entries.reserve(m_list->entryCount());
  for (std::size_t e : m_list->order()) {
    if (visibleOnly && !m_list->isVisible(e)) continue;
    const stores::ViewerNode& node = m_list->entry(e).node;
    entries.push_back(
        {node, node.kind == stores::StoreKind::OutlookExpress ? &m_store.msgInfo(node) : nullptr});
  }
  return entries;
}

}  // namespace lettora::view
