// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the search for deleted messages of the Outlook Express 5/6 database reader with
// arbitrary bytes as a .dbx file. Seeds: write_fuzz_seeds DIR writes them to DIR/dbx_recovery.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_set>

#include "oe_reader_checks.h"
#include "stores/dbx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lettora;
  stores::DbxReader reader;
  reader.setRecoverDeleted(true);
  if (!fuzz::loadInput(reader, BytesView(reinterpret_cast<const char*>(data), size), "fuzz.dbx"))
    return 0;
  try {
    reader.readMessages();
  } catch (const Error&) {
    return 0;  // no message listed and none found
  }
  fuzz::checkEntries(reader);
  // Deleted messages follow the listed ones, each chain once, each with a header and with no
  // more text than the file holds.
  bool deletedSeen = false;
  std::unordered_set<std::uint64_t> chains;
  std::uint64_t deletedText = 0;
  for (std::size_t i = 0; i < reader.messageCount(); ++i) {
    const stores::MessageInfo& info = reader.msgInfo(i);
    if (!info.deleted) {
      if (deletedSeen) std::abort();
      continue;
    }
    deletedSeen = true;
    if (!chains.insert(info.dataOffset).second) std::abort();
    if (reader.header(i).empty()) std::abort();
    deletedText += info.size;
  }
  if (deletedText > size) std::abort();
  return 0;
}
