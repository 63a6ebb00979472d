// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmark corpus: lettora-bench-corpus FOLDER [--megabytes N] [--seed S]
#include <gmime/gmime.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "corpus.h"

// Turns the command line into a folder, a size and a seed for writeCorpus, then prints what was
// written; an exception becomes a message on stderr and exit code 1.
int main(int argc, char** argv) {
  CLI::App app{"Writes a deterministic corpus of generated .eml messages"};
  std::string folder;
  double megabytes = 40;
  std::uint64_t seed = 1;
  app.add_option("folder", folder, "Folder to write the .eml files into (no .eml files yet)")
      ->required();
  app.add_option("--megabytes", megabytes, "Total size to write, in MiB");
  app.add_option("--seed", seed, "Seed of the corpus; the same seed gives the same bytes");
  // Returns from main itself on a bad argument or --help, before anything is written.
  CLI11_PARSE(app, argc, argv);
  try {
    // GMime has to be initialised before other calls to it.
    g_mime_init();
    const auto summary = lettora::bench::writeCorpus(
        folder, seed, static_cast<std::uintmax_t>(megabytes * 1024 * 1024));
    std::printf("%zu messages, %ju bytes in %s\n", summary.messages, summary.bytes, folder.c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
