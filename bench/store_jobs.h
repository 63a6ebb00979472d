// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lettora::bench {

// What one run of a job found. Jobs that do the same work on the same store find the same
// messages, so a run shows at a glance whether they did.
struct StoreTally {
  std::size_t messages = 0;
  std::size_t withAttachments = 0;
  std::uint64_t bytes = 0;  // the store bytes the job goes through
};

// One piece of measured work on one store; making it (prepareStoreJob) did everything that is
// not measured.
using StoreJob = std::function<StoreTally()>;

// Where a message of a mailbox is, as the corpus writer recorded it.
struct CorpusMessage {
  std::uint64_t offset = 0;  // of its "From " line
  std::uint64_t bytes = 0;   // in the file
  std::int64_t size = 0;     // the list's Size
};

// A store of the corpus manifest (lettora-bench-store-corpus); for a mailbox also its last
// message.
struct CorpusStore {
  std::filesystem::path file;
  CorpusMessage last;
};

// The store `name` of the manifest file `manifest`. Throws std::runtime_error when the
// manifest cannot be read or has no such store.
CorpusStore corpusStore(const std::filesystem::path& manifest, std::string_view name);

// The jobs, by name:
//   lettora-list, lettora-list-attachments  the store object opens the store (a mailbox, or a
//       .dbx by its extension) into its list, with "Evaluate attachment presence" off or on;
//   gmime-list, gmime-list-attachments  GMime splits and parses the mailbox, the second also
//       walks each message's parts for attachments;
//   scan  memchr finds the mailbox's lines and counts those beginning "From ";
//   lettora-reread-last, gmime-reread-last, scan-reread-last  the last message of the mailbox
//       read again: the store object's entry text for the node the list holds for it, GMime
//       parsing the message at its offset, memchr copying its lines. Where the message is
//       comes from the manifest; lettora-bench-check-listing shows that the list holds the
//       same.
const std::vector<std::string>& storeJobNames();

// Throws std::invalid_argument for an unknown name, std::filesystem::filesystem_error when the
// store is missing. Needs g_mime_init() first for the GMime jobs.
StoreJob prepareStoreJob(std::string_view name, const CorpusStore& store);

}  // namespace lettora::bench
