// SPDX-License-Identifier: GPL-3.0-or-later
// Filtering a large Thunderbird mailbox by "Body" and by "Source", next to a plain scan of the
// same file: time per message, MB/s, and whether a message costs more the further into the
// file it lies.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "filter_mbox.h"
#include "fixtures/process_run.h"
#include "from_line_scan.h"
#include "mapped_file.h"
#include "stores/store.h"
#include "view/message_filter.h"

namespace {

using namespace lettora;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The I/O limit: the file read once through the page cache, counting "From " line starts.
double plainScanSeconds(const std::filesystem::path& file, std::uint64_t& fromLines) {
  const auto start = Clock::now();
  const bench::MappedFile mapped(file);
  mapped.adviseSequential();
  fromLines = bench::countFromLines(mapped.bytes());
  return secondsSince(start);
}

// The peer's seconds for the same search: Python's mailbox and email packages, run without a
// shell. Negative when it could not be run.
double peerSeconds(const std::string& script, const std::filesystem::path& file,
                   std::string_view field, const std::string& text) {
  try {
    const auto result =
        fixtures::runProcess("python3", {script, file.string(), std::string(field), text});
    return result.exitCode == 0 ? std::strtod(result.out.c_str(), nullptr) : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

// One filter pass over the given entries, as switching the filter on runs it.
double filterSeconds(const stores::Store& store, std::span<const stores::ViewerNode> entries,
                     view::FilterField field, const std::string& text) {
  view::StoreView list(entries);
  view::EntryLoader loader(store);
  view::MessageFilter filter;
  filter.setField(field);
  filter.setText(text);
  const auto start = Clock::now();
  filter.applyFilter(list, loader);
  return secondsSince(start);
}

std::uintmax_t bytesOf(std::span<const stores::ViewerNode> entries) {
  std::uintmax_t bytes = 0;
  for (const stores::ViewerNode& node : entries)
    bytes += static_cast<std::uintmax_t>(node.header.size);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Filters a generated Thunderbird mailbox by body and by source"};
  std::uintmax_t megabytes = 1024;
  std::filesystem::path file = "bench-filter.mbox";
  std::string text = "zqxjkv";  // found nowhere, so every row is searched to its end
  double sliceShare = 0.1;
  std::string peer = LETTORA_BENCH_DIR "/python_mbox_filter.py";
  app.add_option("--megabytes", megabytes, "Size of the generated mailbox in MiB");
  app.add_option("--file", file, "The mailbox; written when missing or smaller");
  app.add_option("--text", text, "The search text");
  app.add_option("--slice", sliceShare, "Share of the messages at the start and at the end")
      ->check(CLI::Range(0.01, 0.5));
  app.add_option("--peer", peer, "The Python peer's script; empty to leave it out");
  CLI11_PARSE(app, argc, argv);

  const std::uintmax_t wanted = megabytes << 20;
  if (!std::filesystem::exists(file) || std::filesystem::file_size(file) < wanted) {
    std::printf("writing %ju MiB to %s ...\n", megabytes, file.c_str());
    bench::writeFilterMailbox(file, wanted);
  }
  const double fileMb = static_cast<double>(std::filesystem::file_size(file)) / 1e6;

  std::uint64_t fromLines = 0;
  plainScanSeconds(file, fromLines);  // brings the file into the page cache
  const double scan = plainScanSeconds(file, fromLines);

  stores::Store store(stores::StoreOptions{.evaluateAttachments = false});
  auto start = Clock::now();
  store.openFile(file, stores::StoreKind::MboxMessage);
  const double listing = secondsSince(start);
  const std::span<const stores::ViewerNode> all = store.entries();
  const auto messages = static_cast<double>(all.size());

  std::printf("mailbox: %.0f MB, %zu messages (%ju \"From \" lines), listing %.2f s\n\n", fileMb,
              all.size(), static_cast<std::uintmax_t>(fromLines), listing);
  std::printf("%-22s %10s %12s %10s %14s\n", "pass", "seconds", "us/message", "MB/s",
              "x plain scan");
  std::printf("%-22s %10.2f %12.2f %10.0f %14.2f\n", "plain scan (memchr)", scan,
              scan / messages * 1e6, fileMb / scan, 1.0);

  const auto sliceSize = static_cast<std::size_t>(static_cast<double>(all.size()) * sliceShare);
  for (const view::FilterField field : {view::FilterField::Body, view::FilterField::Source}) {
    const std::string name = "filter " + std::string(view::filterFieldText(field));
    const double seconds = filterSeconds(store, all, field, text);
    std::printf("%-22s %10.2f %12.2f %10.0f %14.2f\n", name.c_str(), seconds,
                seconds / messages * 1e6, fileMb / seconds, seconds / scan);
    if (!peer.empty()) {
      const double python = peerSeconds(peer, file, view::filterFieldText(field), text);
      if (python < 0) {
        std::printf("  Python peer could not be run\n");
      } else {
        std::printf("  Python mailbox+email: %.2f s, %.0f MB/s; Lettora is %.1fx as fast\n", python,
                    fileMb / python, python / seconds);
      }
    }

    // The same pass over the first and the last messages of the file: what one message and one
    // megabyte cost there. Re-reading a message must not depend on its position.
    const auto first = all.first(sliceSize);
    const auto last = all.last(sliceSize);
    const double firstSeconds = filterSeconds(store, first, field, text);
    const double lastSeconds = filterSeconds(store, last, field, text);
    const double firstMb = static_cast<double>(bytesOf(first)) / 1e6;
    const double lastMb = static_cast<double>(bytesOf(last)) / 1e6;
    std::printf("  first %4.0f%%: %8.2f us/message %8.0f MB/s\n", sliceShare * 100,
                firstSeconds / static_cast<double>(sliceSize) * 1e6, firstMb / firstSeconds);
    std::printf("  last  %4.0f%%: %8.2f us/message %8.0f MB/s   (last/first per MB: %.2f)\n",
                sliceShare * 100, lastSeconds / static_cast<double>(sliceSize) * 1e6,
                lastMb / lastSeconds, (lastSeconds / lastMb) / (firstSeconds / firstMb));
  }
  return 0;
}
