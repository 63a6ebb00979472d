// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a large mailbox with attachment evaluation and filtering it by "Body" on 1, 2, 4
// and 8 threads: seconds, the speed-up over one thread, the plain memchr scan of the same
// file beside them, and the peak memory of each pass at the most threads.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fixtures/process_run.h"
#include "from_line_scan.h"
#include "mapped_file.h"
#include "memory_figures.h"
#include "view/store_window.h"

namespace {

using namespace lettora;
using Clock = std::chrono::steady_clock;

// Times listing and body filtering of one mailbox at several thread counts and sets them against a
// plain scan of the same file. For each count, main calls passes repeatedly, keeps the fastest
// listing and the fastest filter, and prints a table row or collects JSON. It then starts this
// same program again with --memory-of for the first and last count and parses the two peak figures
// the child prints. The first thread count in the list is the baseline for speed-ups and for
// comparing results.
double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The CPU seconds of all threads of the process so far.
double cpuSeconds() {
  // RUSAGE_SELF covers the whole process, so work done on worker threads is included. User and
  // system time are added: 1.25 s and 0.5 s give 1.75 s.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Wall and CPU seconds of one pass; their ratio is the number of cores the pass kept busy,
// which a loaded machine bounds whatever the number of threads.
struct Timing {
  double wall = 0;
  double cpu = 0;
};

// Returns one pass whole, so that wall and CPU time always belong together; the smaller of each
// would give a false number of cores. Of 1.0 s wall with 3.6 s CPU and 0.9 s with 3.4 s, the
// second is taken.
Timing faster(const Timing& a, const Timing& b) { return a.wall <= b.wall ? a : b; }

template <class Work>
Timing timed(Work&& work) {
  const auto start = Clock::now();
  const double cpuStart = cpuSeconds();
  work();
  // A braced list is evaluated from left to right, so the wall clock is read first and the closing
  // getrusage call does not count towards it.
  return {secondsSince(start), cpuSeconds() - cpuStart};
}

double plainScanSeconds(const std::filesystem::path& file) {
  const auto start = Clock::now();
  const bench::MappedFile mapped(file);
  mapped.adviseSequential();
  // Volatile forces the result to be stored, so the compiler cannot drop the scan as unused.
  volatile std::size_t fromLines = bench::countFromLines(mapped.bytes());
  (void)fromLines;
  // The time is taken before the mapping is destroyed: it includes mapping the file but not
  // unmapping it.
  return secondsSince(start);
}

struct PassSeconds {
  Timing listing;
  Timing bodyFilter;
  std::size_t entries = 0;
  std::size_t matches = 0;
};

// Lists the mailbox with attachment evaluation, then switches the filter on for "Body" with a
// text found nowhere, so that every message is read, parsed and searched to its end.
PassSeconds passes(const std::filesystem::path& file, unsigned threads, const std::string& text,
                   bench::MemoryFigures* memory, std::uint64_t* listingRss,
                   std::uint64_t* filterRss) {
  stores::StoreOptions options;
  options.threads = {threads};
  view::StoreWindow window(options);
  PassSeconds seconds;
  // The three pointers go together: the two results are written only when `memory` is given, and
  // timing passes hand in null for all of them. Measuring starts anew before the filter, so that
  // each step gets its own reading.
  if (memory) memory->start();
  seconds.listing = timed([&] { window.openFile(file, stores::StoreKind::MboxMessage); });
  if (memory) *listingRss = memory->peakRss();
  seconds.entries = window.list().entryCount();
  // Field and text are set while the filter is still off and outside the timing, so the toggle
  // below is the one timed step.
  window.filter().setField(view::FilterField::Body);
  window.filter().setText(text);
  if (memory) memory->start();
  seconds.bodyFilter = timed([&] { window.filter().toggle(window.list(), window.loader()); });
  if (memory) *filterRss = memory->peakRss();
  // Read after filtering, so this is the number of messages that matched, while `entries` was
  // taken from the full list.
  seconds.matches = window.list().visibleCount();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  bench::MemoryFigures memory;  // first, before anything allocates
  CLI::App app{"Lists and filters a mailbox on 1, 2, 4 and 8 threads"};
  std::filesystem::path file;
  std::string text = "zqxjkv";
  std::vector<unsigned> threadCounts{1, 2, 4, 8};
  // Zero selects the normal timing run; any other value turns this process into the child that
  // measures memory.
  unsigned memoryOf = 0;
  unsigned repeat = 3;
  bool json = false;
  app.add_option("--file", file,
                 "The mailbox, e.g. written by ../shared/bench/gen_mbox.py -n 26000 -o FILE")
      ->required()
      ->check(CLI::ExistingFile);
  app.add_option("--text", text, "The search text of the body filter");
  app.add_option("--threads", threadCounts, "The thread counts to time");
  app.add_option("--repeat", repeat,
                 "Passes per thread count; the fastest listing and filter count (a pass of a "
                 "tenth of a second is easily slowed by other work)")
      ->check(CLI::PositiveNumber);
  app.add_option("--memory-of", memoryOf,
                 "Only print the peak RSS in bytes of listing and of filtering on this many "
                 "threads (a process of its own per figure)");
  app.add_flag("--json", json, "Print the figures as one JSON object");
  CLI11_PARSE(app, argc, argv);

  if (memoryOf != 0) {
    std::uint64_t listingRss = 0;
    std::uint64_t filterRss = 0;
    passes(file, memoryOf, text, &memory, &listingRss, &filterRss);
    // The parent reads exactly these two numbers with sscanf from the start of the output, so
    // nothing may be printed before them in this mode.
    std::printf("%llu %llu\n", static_cast<unsigned long long>(listingRss),
                static_cast<unsigned long long>(filterRss));
    return 0;
  }

  const double megabytes = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  plainScanSeconds(file);  // brings the file into the page cache
  const double scan = plainScanSeconds(file);
  nlohmann::json figures{{"megabytes", megabytes}, {"scan_seconds", scan}};
  if (!json) {
    std::printf("mailbox: %.0f MB; plain memchr scan for \"From \" lines: %.3f s (%.0f MB/s)\n\n",
                megabytes, scan, megabytes / scan);
    std::printf("%8s %10s %9s %7s %6s %14s %9s %7s %6s\n", "threads", "listing s", "speed-up",
                "x scan", "cores", "body filter s", "speed-up", "x scan", "cores");
  }
  PassSeconds one;
  for (const unsigned threads : threadCounts) {
    PassSeconds seconds = passes(file, threads, text, nullptr, nullptr, nullptr);
    // Starts at 1 because the pass above is the first: a repeat of 3 makes three passes. Listing
    // and filter are chosen separately, so the two may come from different passes; the counts stay
    // those of the first.
    for (unsigned pass = 1; pass < repeat; ++pass) {
      const PassSeconds again = passes(file, threads, text, nullptr, nullptr, nullptr);
      seconds.listing = faster(seconds.listing, again.listing);
      seconds.bodyFilter = faster(seconds.bodyFilter, again.bodyFilter);
    }
    // The baseline is whichever count comes first, not necessarily one thread: with 2 and 4 given,
    // speed-ups are relative to two threads. It has to be set before the comparison and the ratios
    // below use it.
    if (threads == threadCounts.front()) one = seconds;
    const Timing& list = seconds.listing;
    const Timing& filter = seconds.bodyFilter;
    // The key does not exist at first; push_back turns the null value into an array.
    figures["passes"].push_back({{"threads", threads},
                                 {"listing_seconds", list.wall},
                                 {"listing_cpu_seconds", list.cpu},
                                 {"filter_seconds", filter.wall},
                                 {"filter_cpu_seconds", filter.cpu},
                                 {"entries", seconds.entries},
                                 {"matches", seconds.matches}});
    if (json) continue;
    // The thread count must not change what is found, so a difference from the baseline means the
    // times do not describe the same work.
    if (seconds.entries != one.entries || seconds.matches != one.matches) {
      std::printf("warning: %u threads found %zu entries and %zu matches, %u found %zu and %zu\n",
                  threads, seconds.entries, seconds.matches, threadCounts.front(), one.entries,
                  one.matches);
    }
    // With a scan of 0.1 s, a baseline listing of 2.0 s and this one at 0.5 s wall and 1.9 s CPU,
    // the listing columns show a speed-up of 4.00, 5.0 times the scan and 3.8 cores.
    std::printf("%8u %10.3f %9.2f %7.1f %6.1f %14.3f %9.2f %7.1f %6.1f\n", threads, list.wall,
                one.listing.wall / list.wall, list.wall / scan, list.cpu / list.wall, filter.wall,
                one.bodyFilter.wall / filter.wall, filter.wall / scan, filter.cpu / filter.wall);
  }
  if (!json) std::printf("\n%zu messages; %zu match \"%s\"\n", one.entries, one.matches, text.c_str());

  // Peak memory in a fresh process per thread count, so that no pass inherits another's heap.
  for (const unsigned threads : {threadCounts.front(), threadCounts.back()}) {
    // The child gets the same file and search text, so its peaks belong to the work timed above.
    const auto result = fixtures::runProcess(
        argv[0], {"--file", file.string(), "--text", text, "--memory-of", std::to_string(threads)});
    unsigned long long listingRss = 0;
    unsigned long long filterRss = 0;
    // A child that fails or prints something else costs only its own figure: the loop goes on, and
    // in JSON the entry for that count is left out.
    if (result.exitCode != 0 ||
        std::sscanf(result.out.c_str(), "%llu %llu", &listingRss, &filterRss) != 2) {
      if (!json) std::printf("peak memory on %u threads could not be measured\n", threads);
      continue;
    }
    figures["peak_rss"].push_back(
        {{"threads", threads}, {"listing_bytes", listingRss}, {"filter_bytes", filterRss}});
    if (json) continue;
    std::printf("peak RSS on %u threads: listing %.1f MB, body filter %.1f MB\n", threads,
                static_cast<double>(listingRss) / 1e6, static_cast<double>(filterRss) / 1e6);
  }
  // Printed once at the end, with the text output suppressed throughout, so that standard output
  // holds a single JSON object.
  if (json) std::printf("%s\n", figures.dump().c_str());
  return 0;
}
