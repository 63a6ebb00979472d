// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the Outlook Express 4 mailbox reader with arbitrary bytes. The input is a mailbox and
// an index file: a 32-bit little-endian length, that many bytes of mailbox, then the index
// file (none when nothing follows). Seeds: write_fuzz_seeds DIR writes them to DIR/mbx.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "oe_reader_checks.h"
#include "stores/little_endian.h"
#include "stores/mbx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lettora;
  const BytesView input(reinterpret_cast<const char*>(data), size);
  if (input.size() < 4) return 0;
  const std::size_t mailboxSize = std::min<std::size_t>(stores::le32(input.data()), size - 4);
  const BytesView mailbox = input.substr(4, mailboxSize);
  const BytesView index = input.substr(4 + mailboxSize);

  stores::MbxReader reader;
  if (!fuzz::loadInput(reader, mailbox, "fuzz.mbx")) return 0;
  if (index.empty()) {
    reader.readMessagesWithIndex(nullptr);
  } else {
    const stores::MemorySource indexSource{Bytes(index), "fuzz.idx"};
    reader.readMessagesWithIndex(&indexSource);
  }
  fuzz::checkEntries(reader);
  return 0;
}
