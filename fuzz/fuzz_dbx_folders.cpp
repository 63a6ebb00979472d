// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the Outlook Express folder list reader with arbitrary bytes as a Folders.dbx file.
// Seeds: write_fuzz_seeds DIR writes them to DIR/dbx_folders.
#include <cstddef>
#include <cstdint>

#include "stores/dbx_folder_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lettora;
  try {
    stores::readDbxFolderList(
        stores::MemorySource(Bytes(reinterpret_cast<const char*>(data), size), "Folders.dbx"));
  } catch (const Error&) {
  }
  return 0;
}
