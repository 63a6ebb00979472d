// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "stores/store.h"
#include "view/program_texts.h"

namespace lettora::view {

// The folder a store lives in: an EML folder itself, the folder of a store file (with the
// .idx beside an .mbx, the .sbd folders beside a mailbox). Nothing is saved there or below.
class StoreFolder {
 public:
  explicit StoreFolder(const stores::Store& store);

  // Throws lettora::Error (lc_SaveIntoStore) when `folder` is the store's folder or lies in it.
  void requireOutside(const std::filesystem::path& folder, const TextCatalog& texts) const;

 private:
  std::filesystem::path m_folder;
};

}  // namespace lettora::view
