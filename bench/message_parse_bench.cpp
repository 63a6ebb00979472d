// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-message parsing, Lettora next to GMime on the same corpus:
//   lettora-bench-message-parse [benchmark flags] CORPUS_FOLDER
// Each iteration parses every message of the corpus once.
#include <benchmark/benchmark.h>
#include <gmime/gmime.h>

#include <cstdio>
#include <numeric>

#include "corpus.h"
#include "gmime_corpus_parser.h"
#include "lettora_corpus_parser.h"

namespace {

using lettora::bench::GmimeCorpusParser;
using lettora::bench::LettoraCorpusParser;
using lettora::bench::ParseTally;
using lettora::mime::AttachmentContent;

// Times three parsing runs over one corpus that is read into memory before any timing starts.
// main() fills g_corpus first, because the registered functions build their parsers from it once
// RunSpecifiedBenchmarks() calls them. Both kinds of parser go through measure(), which turns
// their tallies into rates and counters that can be compared side by side.
struct Corpus {
  std::vector<std::string> messages;
  std::uintmax_t bytes = 0;
};
Corpus g_corpus;

// Parser needs a parseAll() that returns a ParseTally. The caller builds the parser, so its
// construction stays out of the timed loop.
template <typename Parser>
void measure(benchmark::State& state, Parser& parser) {
  ParseTally tally;
  for (auto _ : state) {
    tally = parser.parseAll();
    benchmark::DoNotOptimize(tally);
  }
  // Rates need totals over all iterations: 10 passes over 2,000,000 bytes count as 20,000,000.
  state.SetBytesProcessed(std::int64_t(state.iterations() * g_corpus.bytes));
  state.SetItemsProcessed(std::int64_t(state.iterations() * tally.messages));
  // The tally is that of the last pass alone, so the counters show figures per pass.
  state.counters["messages"] = double(tally.messages);
  state.counters["leaf_parts"] = double(tally.leafParts);
  state.counters["attachments"] = double(tally.attachments);
  state.counters["base64_bytes"] = double(tally.base64Bytes);
}

void lettoraParse(benchmark::State& state, AttachmentContent mode) {
  LettoraCorpusParser parser(g_corpus.messages, mode);
  measure(state, parser);
}

void gmimeParse(benchmark::State& state) {
  GmimeCorpusParser parser(g_corpus.messages);
  measure(state, parser);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize() has already taken the benchmark flags out of argv, which leaves the program name
  // and the folder.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s [benchmark flags] CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  g_mime_init();
  g_corpus.messages = lettora::bench::readCorpus(argv[1]);
  // The type of the start value is the type of the sum; a plain 0 would narrow it to int.
  g_corpus.bytes = std::accumulate(
      g_corpus.messages.begin(), g_corpus.messages.end(), std::uintmax_t(0),
      [](std::uintmax_t sum, const std::string& text) { return sum + text.size(); });
  benchmark::AddCustomContext("corpus", argv[1]);
  benchmark::AddCustomContext("corpus_messages", std::to_string(g_corpus.messages.size()));
  benchmark::AddCustomContext("corpus_bytes", std::to_string(g_corpus.bytes));

  for (auto* bench : {
           benchmark::RegisterBenchmark("lettora_full_decode", lettoraParse,
                                        AttachmentContent::Keep),
           benchmark::RegisterBenchmark("lettora_count_attachments", lettoraParse,
                                        AttachmentContent::Count),
           benchmark::RegisterBenchmark("gmime_full_decode", gmimeParse),
       }) {
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
