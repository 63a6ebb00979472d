// SPDX-License-Identifier: GPL-3.0-or-later
// Lists a mailbox of the store corpus and re-reads its last message, checking both against
// what the corpus writer recorded, with the time and peak memory of each step:
//   lettora-bench-check-last MANIFEST STORE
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

using Clock = std::chrono::steady_clock;

// Both readings come from the steady clock, so a change of the system time during a run cannot
// distort the result, which is in fractional seconds.
double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  lettora::bench::MemoryFigures memory;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s MANIFEST STORE\n", argv[0]);
    // Status 2 sets wrong usage apart from a failed check or an exception, which both give 1.
    return 2;
  }
  try {
    // Copies the entry out of the parsed document, a temporary that is gone at the end of this
    // statement. at() throws on a missing key, so an unknown store name ends in the catch below,
    // as does a manifest that cannot be opened.
    const nlohmann::json entry =
        nlohmann::json::parse(std::ifstream(argv[1])).at("stores").at(argv[2]);
    const nlohmann::json& expected = entry.at("last");
    using namespace lettora::stores;

    memory.start();
    const auto listStart = Clock::now();
    Store store(StoreOptions{.evaluateAttachments = false});
    store.openFile(entry.at("file").get<std::string>(), StoreKind::MboxMessage);
    const double listSeconds = secondsSince(listStart);
    // Has to come before back(), which is undefined on an empty list.
    if (store.entries().empty()) throw std::runtime_error("the mailbox lists nothing");
    const ViewerNode& last = store.entries().back();

    const auto rereadStart = Clock::now();
    const lettora::Bytes text = store.loadEntryText(last);
    // Taken before the text is hashed, so only loadEntryText() is timed.
    const double rereadSeconds = secondsSince(rereadStart);

    const std::string subject = expected.at("subject");
    // An empty recorded subject passes whatever the list holds. The length is compared first, so
    // the text is hashed only when that matches.
    const nlohmann::json checks = {
        {"messages", store.entries().size() == entry.at("messages").get<std::size_t>()},
        {"offset", last.offset == expected.at("offset").get<std::uint64_t>()},
        {"size", last.header.size == expected.at("size").get<std::int64_t>()},
        {"subject", subject.empty() || last.header.subject == subject},
        {"text",
         text.size() == expected.at("text_length").get<std::uint64_t>() &&
             lettora::bench::textHash(text) == expected.at("text_hash").get<std::uint64_t>()}};
    bool passed = true;
    // Iterating a JSON object yields its values, here the booleans.
    for (const auto& check : checks) passed = passed && check.get<bool>();

    const double bytes = entry.at("bytes").get<double>();
    // The peaks are read after the re-read, so they cover it as well as the listing. A megabyte is
    // 10^6 bytes: 500,000,000 bytes listed in 2 s give 250 MB/s.
    const nlohmann::json result = {{"store", argv[2]},
                                   {"bytes", entry.at("bytes")},
                                   {"messages", store.entries().size()},
                                   {"list_seconds", listSeconds},
                                   {"list_mb_per_s", bytes / 1e6 / listSeconds},
                                   {"reread_seconds", rereadSeconds},
                                   {"peak_rss", memory.peakRss()},
                                   {"peak_heap", memory.peakHeap()},
                                   {"last_offset", last.offset},
                                   {"last_size", last.header.size},
                                   {"last_subject", last.header.subject},
                                   {"text_length", text.size()},
                                   {"checks", checks},
                                   {"passed", passed}};
    std::printf("%s\n", result.dump().c_str());
    return passed ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
