// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace lettora::bench {

struct StoreCorpusOptions {
  std::uint64_t seed = 1;
  std::uintmax_t mailboxBytes = 1'000'000'000;  // the large mailbox, at least this big
  std::size_t dbxMessages = 20'000;
  std::uintmax_t sliceBytes = 32 << 20;  // the slice counted under callgrind
};

// Writes the stores of the store benchmarks into `folder` (created when missing) and returns
// their manifest: {"seed", "stores": {NAME: entry}}. The messages are those of the
// message-parsing corpus (corpusMessage) with the same seed, so every store begins with the
// same messages:
//   "mailbox"      a Thunderbird mailbox of at least `mailboxBytes`;
//   "dbx"          an Outlook Express 5/6 database of `dbxMessages` messages, and "dbx-twin",
//                  a mailbox of the same messages for the peers that only read mailboxes;
//   "slice", "slice-dbx"  the first messages, at least `sliceBytes`, as a mailbox and as a
//                  database;
//   "memory-COUNT-SIZE"  mailboxes of COUNT equal messages with a SIZE-byte attachment each,
//                  for peak memory by count and by message size.
// Each mailbox entry holds its file, byte and message counts and its first and last
// WrittenMessage; each
// database entry its file, message count and its twin. Needs g_mime_init() first.
nlohmann::json writeStoreCorpus(const std::filesystem::path& folder,
                                const StoreCorpusOptions& options);

// Writes a mailbox larger than 4 GiB (real bytes, no holes): corpus messages, then one last
// message of known subject and size. Returns its manifest entry. Needs g_mime_init() first.
nlohmann::json writeMailboxBeyond4Gib(const std::filesystem::path& file, std::uint64_t seed);

}  // namespace lettora::bench
