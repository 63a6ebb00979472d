// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the Outlook Express 5/6 database reader with arbitrary bytes as a .dbx file. Seeds:
// write_fuzz_seeds DIR writes them to DIR/dbx.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "oe_reader_checks.h"
#include "stores/dbx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lettora;
  stores::DbxReader reader;
  if (!fuzz::loadInput(reader, BytesView(reinterpret_cast<const char*>(data), size), "fuzz.dbx"))
    return 0;
  reader.readMessages();
  fuzz::checkEntries(reader);
  return 0;
}
