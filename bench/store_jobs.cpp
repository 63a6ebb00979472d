// SPDX-License-Identifier: GPL-3.0-or-later
#include "store_jobs.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "from_line_scan.h"
#include "gmime_mbox_lister.h"
#include "mapped_file.h"
#include "stores/store.h"
#include "stores/store_path.h"

namespace lettora::bench {
namespace {

// Turns a job name and a corpus store into a callable that does the measured work. corpusStore
// reads the path and the last message's position from the manifest, and prepareStoreJob finds the
// name in the job table and calls its prepare function. That function does the unmeasured part and
// returns a closure, which opens or reads the store and reports a StoreTally. The closures hold
// copies of what they need, so a job may outlive the arguments it was prepared from.
stores::StoreKind storeKindOf(const std::filesystem::path& store) {
  return stores::classifyPath(store) == stores::PathKind::OutlookExpress
             ? stores::StoreKind::OutlookExpress
             : stores::StoreKind::MboxMessage;
}

StoreJob lettoraList(const std::filesystem::path& store, bool evaluateAttachments) {
  // Asked for during preparation, so the call stays out of the measurement and a missing store
  // throws before any run.
  const std::uint64_t bytes = std::filesystem::file_size(store);
  return [=] {
    stores::StoreOptions options;
    options.evaluateAttachments = evaluateAttachments;
    // Created inside the closure, so each run opens the store afresh and includes the cost of
    // tearing the list down.
    stores::Store opened(options);
    opened.openFile(store, storeKindOf(store));
    const auto& entries = opened.entries();
    return StoreTally{entries.size(),
                      static_cast<std::size_t>(std::count_if(
                          entries.begin(), entries.end(),
                          [](const stores::ViewerNode& node) { return node.header.attachments; })),
                      bytes};
  };
}

StoreJob gmimeList(const std::filesystem::path& store, bool countAttachments) {
  const std::uint64_t bytes = std::filesystem::file_size(store);
  return [=] {
    const std::vector<GmimeListEntry> entries = gmimeListMailbox(store, countAttachments);
    return StoreTally{entries.size(),
                      static_cast<std::size_t>(std::count_if(
                          entries.begin(), entries.end(),
                          [](const GmimeListEntry& entry) { return entry.attachments; })),
                      bytes};
  };
}

StoreJob scan(const std::filesystem::path& store) {
  return [=] {
    // Mapping belongs to the measured work here. The tally has no attachments, since the scan
    // looks at line starts only.
    const MappedFile file(store);
    file.adviseSequential();
    return StoreTally{countFromLines(file.bytes()), 0, file.bytes().size()};
  };
}

// The node a mailbox's list holds for `message`.
stores::ViewerNode nodeOf(const std::filesystem::path& mailbox, const CorpusMessage& message) {
  // Built from the manifest's figures, so a reread can be measured without listing the mailbox
  // first.
  stores::ViewerNode node;
  node.kind = stores::StoreKind::MboxMessage;
  node.fileName = mailbox.string();
  node.offset = message.offset;
  node.header.size = message.size;
  return node;
}

StoreJob lettoraReread(const std::filesystem::path& mailbox, const CorpusMessage& message) {
  // std::function needs a copyable closure, so the store is held through a shared pointer and
  // copies of the job use the same one. It is constructed here, outside the measurement.
  auto store = std::make_shared<const stores::Store>();
  return [store, node = nodeOf(mailbox, message), bytes = message.bytes] {
    const Bytes text = store->loadEntryText(node);
    return StoreTally{text.empty() ? 0u : 1u, 0, bytes};
  };
}

StoreJob gmimeReread(const std::filesystem::path& mailbox, const CorpusMessage& message) {
  return [mailbox, offset = static_cast<std::int64_t>(message.offset), bytes = message.bytes] {
    const GmimeListEntry entry = gmimeReadMessageAt(mailbox, offset);
    // The message counts as found when its subject is not empty. The bytes are the manifest's
    // figure, not a count of what was read.
    return StoreTally{entry.subject.empty() ? 0u : 1u, 0, bytes};
  };
}

StoreJob scanReread(const std::filesystem::path& mailbox, const CorpusMessage& message) {
  return [mailbox, offset = message.offset, bytes = message.bytes] {
    const MappedFile mapped(mailbox);
    // The text is a copy of its own, taken while the mapping still exists; the mapping ends with
    // the closure's run.
    const Bytes text = copyMessageAt(mapped.bytes(), offset);
    return StoreTally{text.empty() ? 0u : 1u, 0, bytes};
  };
}

struct NamedJob {
  std::string name;
  // Runs once per prepared job; whatever should be measured has to go into the StoreJob it
  // returns, not into this function.
  std::function<StoreJob(const CorpusStore&)> prepare;
};

const std::vector<NamedJob>& storeJobs() {
  static const std::vector<NamedJob> jobs = {
      {"lettora-list", [](const auto& store) { return lettoraList(store.file, false); }},
      {"lettora-list-attachments", [](const auto& store) { return lettoraList(store.file, true); }},
      {"gmime-list", [](const auto& store) { return gmimeList(store.file, false); }},
      {"gmime-list-attachments", [](const auto& store) { return gmimeList(store.file, true); }},
      {"scan", [](const auto& store) { return scan(store.file); }},
      {"lettora-reread-last",
       [](const auto& store) { return lettoraReread(store.file, store.last); }},
      {"gmime-reread-last", [](const auto& store) { return gmimeReread(store.file, store.last); }},
      {"scan-reread-last", [](const auto& store) { return scanReread(store.file, store.last); }},
  };
  return jobs;
}

}  // namespace

const std::vector<std::string>& storeJobNames() {
  // Derived from the job table, so a new job needs an entry there only and the names keep the
  // table's order.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> result;
    for (const NamedJob& job : storeJobs()) result.push_back(job.name);
    return result;
  }();
  return names;
}

CorpusStore corpusStore(const std::filesystem::path& manifest, std::string_view name) {
  try {
    // A manifest that cannot be opened reads as empty input and fails in the parser, while a
    // missing key fails in at(). Both are json exceptions, so the handler below covers them and
    // adds the file and store name.
    const nlohmann::json entry =
        nlohmann::json::parse(std::ifstream(manifest)).at("stores").at(std::string(name));
    CorpusStore store{entry.at("file").get<std::string>(), {}};
    // Database entries have no "last"; their position and sizes stay zero, and the reread jobs
    // need a mailbox entry.
    if (entry.contains("last")) {
      const nlohmann::json& last = entry["last"];
      store.last = {last.at("offset"), last.at("bytes"), last.at("size")};
    }
    return store;
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(manifest.string() + ", store " + std::string(name) + ": " +
                             error.what());
  }
}

StoreJob prepareStoreJob(std::string_view name, const CorpusStore& store) {
  for (const NamedJob& job : storeJobs())
    if (job.name == name) return job.prepare(store);
  throw std::invalid_argument("unknown job " + std::string(name));
}

}  // namespace lettora::bench
