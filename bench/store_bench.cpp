// SPDX-License-Identifier: GPL-3.0-or-later
// Store listing and re-reading, Lettora next to GMime and a plain scan on the same stores:
//   lettora-bench-store [benchmark flags] MANIFEST STORE:JOB...
// MANIFEST is the manifest.json of lettora-bench-store-corpus; each STORE:JOB pair (for
// example mailbox:lettora-list) becomes the benchmark of that name, one run of the job per
// iteration.
#include <benchmark/benchmark.h>
#include <gmime/gmime.h>

#include <cstdio>
#include <exception>
#include <string>

#include "store_jobs.h"

namespace {

using lettora::bench::StoreJob;
using lettora::bench::StoreTally;

void measure(benchmark::State& state, const StoreJob& job) {
  StoreTally tally;
  for (auto _ : state) {
    tally = job();
    benchmark::DoNotOptimize(tally);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tally.bytes));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tally.messages));
  state.counters["messages"] = static_cast<double>(tally.messages);
  state.counters["with_attachments"] = static_cast<double>(tally.withAttachments);
  state.counters["bytes"] = static_cast<double>(tally.bytes);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s [benchmark flags] MANIFEST STORE:JOB...\n", argv[0]);
    return 2;
  }
  try {
    g_mime_init();
    for (int i = 2; i < argc; ++i) {
      const std::string pair = argv[i];
      const std::size_t colon = pair.find(':');
      if (colon == std::string::npos) throw std::invalid_argument("not STORE:JOB: " + pair);
      const std::string store = pair.substr(0, colon);
      const StoreJob job = lettora::bench::prepareStoreJob(
          pair.substr(colon + 1), lettora::bench::corpusStore(argv[1], store));
      benchmark::RegisterBenchmark(pair.c_str(),
                                   [job](benchmark::State& state) { measure(state, job); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->MinTime(1.0);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
