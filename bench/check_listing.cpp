// SPDX-License-Identifier: GPL-3.0-or-later
// Lists a mailbox of the store corpus and re-reads its first and last messages, checking them
// against what the corpus writer recorded, with the time and peak memory of the listing:
//   lettora-bench-check-listing MANIFEST STORE
// Prints one JSON object; exits 1 when a check fails.
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>

#include "mbox_corpus_writer.h"
#include "memory_figures.h"
#include "stores/store.h"

namespace {

using namespace lettora;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The node the list holds for a message and its re-read text, next to what was written.
nlohmann::json checkMessage(const stores::Store& store, const stores::ViewerNode& node,
                            const nlohmann::json& expected) {
  // Only loadEntryText() lies between the two clock readings; hashing and comparing the text come
  // later and are not counted.
  const auto start = Clock::now();
  const Bytes text = store.loadEntryText(node);
  const double seconds = secondsSince(start);
  const std::string subject = expected.at("subject");
  // Each value is a plain boolean, which allPassed() relies on. An empty recorded subject accepts
  // whatever the node holds, and a wrong length settles the text check without hashing.
  const nlohmann::json checks = {
      {"offset", node.offset == expected.at("offset").get<std::uint64_t>()},
      {"size", node.header.size == expected.at("size").get<std::int64_t>()},
      {"subject", subject.empty() || node.header.subject == subject},
      {"text", text.size() == expected.at("text_length").get<std::uint64_t>() &&
                   bench::textHash(text) == expected.at("text_hash").get<std::uint64_t>()}};
  // The measured values go out next to the checks, so a failed check can be compared with the
  // manifest from the printed JSON alone.
  return {{"offset", node.offset},          {"size", node.header.size},
          {"subject", node.header.subject}, {"text_length", text.size()},
          {"reread_seconds", seconds},      {"checks", checks}};
}

// Walks the values of the object, not its keys, and stops at the first false one; an empty object
// would count as passed.
bool allPassed(const nlohmann::json& checks) {
  for (const auto& check : checks)
    if (!check.get<bool>()) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bench::MemoryFigures memory;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s MANIFEST STORE\n", argv[0]);
    return 2;
  }
  try {
    // The parsed document is a temporary, so the entry has to be a copy and not a reference.
    // Missing keys and an unreadable manifest throw and end in exit status 1.
    const nlohmann::json entry =
        nlohmann::json::parse(std::ifstream(argv[1])).at("stores").at(argv[2]);

    memory.start();
    const auto start = Clock::now();
    stores::Store store(stores::StoreOptions{.evaluateAttachments = false});
    store.openFile(entry.at("file").get<std::string>(), stores::StoreKind::MboxMessage);
    const double seconds = secondsSince(start);
    // Both peaks are read before checkMessage() loads any text, so the re-reads cannot raise the
    // figures reported for the listing.
    const std::uint64_t peakRss = memory.peakRss();
    const std::uint64_t peakHeap = memory.peakHeap();
    // front() and back() below need at least one entry.
    if (store.entries().empty()) throw std::runtime_error("the mailbox lists nothing");

    // In a mailbox of one message both calls read the same node, and the manifest's "first" and
    // "last" must then both describe it.
    const nlohmann::json first = checkMessage(store, store.entries().front(), entry.at("first"));
    const nlohmann::json last = checkMessage(store, store.entries().back(), entry.at("last"));
    const bool countRight = store.entries().size() == entry.at("messages").get<std::size_t>();
    // The count belongs to the whole mailbox, so it is combined here and not inside the
    // per-message checks.
    const bool passed = countRight && allPassed(first["checks"]) && allPassed(last["checks"]);
    const double bytes = entry.at("bytes").get<double>();
    const nlohmann::json result = {{"store", argv[2]},
                                   {"bytes", entry.at("bytes")},
                                   {"messages", store.entries().size()},
                                   {"messages_right", countRight},
                                   {"list_seconds", seconds},
                                   {"list_mb_per_s", bytes / 1e6 / seconds},
                                   {"peak_rss", peakRss},
                                   {"peak_heap", peakHeap},
                                   {"first", first},
                                   {"last", last},
                                   {"passed", passed}};
    // The JSON is an argument and not the format string, so a percent sign in a subject is printed
    // as it is.
    std::printf("%s\n", result.dump().c_str());
    return passed ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
