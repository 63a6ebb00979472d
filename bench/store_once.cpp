// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one store job exactly once, for peak memory and for instruction counts under callgrind:
//   lettora-bench-store-once MANIFEST STORE JOB [--empty]
// Prints one JSON object: what the job found, its peak RSS and how far it grew the heap.
// STORE names a store of the MANIFEST of lettora-bench-store-corpus. --empty prepares the job
// but does not run it (start-up, GMime's set-up, reading the manifest), so that the difference
// of two runs is the job alone.
#include <gmime/gmime.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>

#include "memory_figures.h"
#include "store_jobs.h"

int main(int argc, char** argv) {
  lettora::bench::MemoryFigures memory;
  const bool empty = argc == 5 && std::strcmp(argv[4], "--empty") == 0;
  if (argc != 4 && !empty) {
    std::fprintf(stderr, "usage: %s MANIFEST STORE JOB [--empty]\njobs:", argv[0]);
    for (const auto& name : lettora::bench::storeJobNames())
      std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  try {
    g_mime_init();
    const lettora::bench::StoreJob job =
        lettora::bench::prepareStoreJob(argv[3], lettora::bench::corpusStore(argv[1], argv[2]));
    memory.start();
    const lettora::bench::StoreTally tally = empty ? lettora::bench::StoreTally{} : job();
    const nlohmann::json result = {{"store", argv[2]},
                                   {"job", argv[3]},
                                   {"messages", tally.messages},
                                   {"with_attachments", tally.withAttachments},
                                   {"bytes", tally.bytes},
                                   {"peak_rss", memory.peakRss()},
                                   {"peak_heap", memory.peakHeap()}};
    std::printf("%s\n", result.dump().c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
