// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the stores of the store benchmarks and their manifest.json:
//   lettora-bench-store-corpus FOLDER [--megabytes N] [--dbx-messages N]
//                              [--slice-megabytes N] [--seed S]
//   lettora-bench-store-corpus FOLDER --beyond-4gib [--seed S]
// The second form writes only the mailbox larger than 4 GiB, "beyond-4gib".
#include <gmime/gmime.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <fstream>

#include "store_corpus.h"

// Reads the options, has either the whole set of stores or just the mailbox beyond 4 GiB written,
// and puts the resulting JSON both into manifest.json and on stdout. Sizes are read as fractional
// megabytes and turned into bytes after parsing. An exception goes to stderr with exit code 1.
int main(int argc, char** argv) {
  CLI::App app{"Writes the generated stores of the store benchmarks"};
  std::string folder;
  lettora::bench::StoreCorpusOptions options;
  double megabytes = 1000;
  double sliceMegabytes = 32;
  bool beyond4Gib = false;
  app.add_option("folder", folder, "Folder to write the stores into")->required();
  app.add_option("--megabytes", megabytes, "Size of the large mailbox, in MB (10^6 bytes)");
  app.add_option("--dbx-messages", options.dbxMessages, "Messages of the .dbx");
  app.add_option("--slice-megabytes", sliceMegabytes,
                 "Size of the slice counted under callgrind, in MiB");
  app.add_option("--seed", options.seed, "Seed of the messages; the same seed, the same bytes");
  app.add_flag("--beyond-4gib", beyond4Gib, "Write only the mailbox larger than 4 GiB");
  CLI11_PARSE(app, argc, argv);
  // The two sizes use different units: 1000 here gives 1,000,000,000 bytes, while 32 for the slice
  // gives 33,554,432.
  options.mailboxBytes = static_cast<std::uintmax_t>(megabytes * 1e6);
  options.sliceBytes = static_cast<std::uintmax_t>(sliceMegabytes * 1024 * 1024);
  try {
    g_mime_init();
    const std::filesystem::path root(folder);
    nlohmann::json manifest;
    if (beyond4Gib) {
      // Opening manifest.json below does not create missing folders, so the folder is made here;
      // one that exists already is no error.
      std::filesystem::create_directories(root);
      manifest["seed"] = options.seed;
      manifest["stores"]["beyond-4gib"] =
          lettora::bench::writeMailboxBeyond4Gib(root / "beyond-4gib", options.seed);
    } else {
      manifest = lettora::bench::writeStoreCorpus(root, options);
    }
    // The temporary stream is closed at the end of this statement, so the file is flushed before
    // the manifest is printed.
    std::ofstream(root / "manifest.json") << manifest.dump(2) << "\n";
    std::printf("%s\n", manifest.dump(2).c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
