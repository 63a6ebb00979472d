// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/store_folder.h"

#include "error.h"
#include "platform/folder_containment.h"

namespace lettora::view {

// Remembers the folder a store occupies, taken once from its path: the path itself for the EML
// kind, the parent folder for the others. Savers call requireOutside before writing, and it throws
// with the folder's name in the text.
StoreFolder::StoreFolder(const stores::Store& store)
    : m_folder(store.kind() == stores::StoreKind::EmlFile ? store.path()
                                                          : store.path().parent_path()) {}

void StoreFolder::requireOutside(const std::filesystem::path& folder,
                                 const TextCatalog& texts) const {
  if (platform::isWithinFolder(folder, m_folder)) {
    throw Error(texts.compose(TextId::SaveIntoStore, {folder.string()}));
  }
}

}  // namespace lettora::view
