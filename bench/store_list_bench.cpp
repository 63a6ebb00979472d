// SPDX-License-Identifier: GPL-3.0-or-later
// One pass of the store-listing benchmark, run once in its own process so that its peak memory
// is its own; bench/run_store_list.py runs every pass, times it and counts its instructions.
//   lettora-bench-store-list write-mbox FILE --megabytes N
//   lettora-bench-store-list write-dbx FILE --messages N
//   lettora-bench-store-list PASS FILE
// prints one JSON object: the pass, its seconds, the entries it found, the bytes of the file
// and the process's peak resident memory.
#include <fcntl.h>
#include <gmime/gmime.h>
#include <sys/resource.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include "filter_mbox.h"
#include "fixtures/dbx_writer.h"
#include "stores/mapped_file.h"
#include "stores/store.h"

namespace {

using namespace lettora;
using Clock = std::chrono::steady_clock;

struct Result {
  double seconds = 0;
  std::uint64_t entries = 0;
};

// The I/O limit: the file read once through the page cache, counting "From " line starts.
std::uint64_t plainScan(const std::filesystem::path& file) {
  const stores::MappedFile mapped(file);
  mapped.adviseSequential();
  const BytesView data = mapped.bytes();
  std::uint64_t fromLines = data.substr(0, 5) == "From " ? 1 : 0;
  const char* end = data.data() + data.size();
  for (const char* p = data.data();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
       ++p) {
    if (end - p > 5 && std::memcmp(p + 1, "From ", 5) == 0) ++fromLines;
  }
  return fromLines;
}

std::uint64_t listStore(const std::filesystem::path& file, stores::StoreKind kind,
                        bool attachments) {
  stores::StoreOptions options;
  options.evaluateAttachments = attachments;
  stores::Store store(options);
  store.openFile(file, kind);
  return store.entries().size();
}

// GMime splits the mailbox and parses every message as the peer of a listing: the message's
// structure and the fields a list shows.
std::uint64_t gmimeList(const std::filesystem::path& file) {
  g_mime_init();
  GMimeStream* stream = g_mime_stream_fs_open(file.c_str(), O_RDONLY, 0, nullptr);
  if (stream == nullptr) throw std::runtime_error("GMime cannot open " + file.string());
  GMimeParser* parser = g_mime_parser_new_with_stream(stream);
  g_mime_parser_set_format(parser, GMIME_FORMAT_MBOX);
  std::uint64_t count = 0;
  volatile std::size_t sink = 0;
  while (!g_mime_parser_eos(parser)) {
    GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
    if (message == nullptr) break;
    if (const char* subject = g_mime_message_get_subject(message)) sink = sink + subject[0];
    sink = sink + std::size_t(internet_address_list_length(g_mime_message_get_from(message)));
    sink = sink + std::size_t(internet_address_list_length(
                      g_mime_message_get_addresses(message, GMIME_ADDRESS_TYPE_TO)));
    if (GDateTime* date = g_mime_message_get_date(message)) sink = sink + g_date_time_to_unix(date);
    sink = sink + std::size_t(g_mime_parser_get_mbox_marker_offset(parser));
    g_object_unref(message);
    ++count;
  }
  g_object_unref(parser);
  g_object_unref(stream);
  g_mime_shutdown();
  return count;
}

// Lists without timing it, then reads one message again: the cost of the reading alone.
Result reread(const std::filesystem::path& file, bool last) {
  stores::StoreOptions options;
  options.evaluateAttachments = false;
  stores::Store store(options);
  store.openFile(file, stores::StoreKind::MboxMessage);
  if (store.entries().empty()) throw std::runtime_error("no message in " + file.string());
  const stores::ViewerNode& node = last ? store.entries().back() : store.entries().front();
  const auto start = Clock::now();
  const Bytes text = store.loadEntryText(node);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!text.starts_with("From ")) throw std::runtime_error("re-read message is damaged");
  return {seconds, static_cast<std::uint64_t>(text.size())};
}

void writeDbx(const std::filesystem::path& file, std::size_t messages) {
  std::vector<fixtures::DbxMessage> entries(messages);
  for (std::size_t i = 0; i < messages; ++i) {
    for (const char c : bench::filterMailboxMessage(i)) {
      if (c == '\n') entries[i].text += '\r';
      entries[i].text += c;
    }
    entries[i].index = static_cast<std::uint32_t>(i);
    entries[i].flags = 0x80;
    entries[i].subject = "Message " + std::to_string(i);
  }
  const Bytes bytes = fixtures::writeDbx(entries).bytes;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"One pass of the store-listing benchmark"};
  std::string pass;
  std::filesystem::path file;
  std::uintmax_t megabytes = 1024;
  std::size_t messages = 20000;
  app.add_option("PASS", pass,
                 "write-mbox, write-dbx, none, scan, list, list-attachments, "
                 "gmime, reread-first, reread-last, dbx-list")
      ->required();
  app.add_option("FILE", file, "The store")->required();
  app.add_option("--megabytes", megabytes, "write-mbox: size of the mailbox in MiB");
  app.add_option("--messages", messages, "write-dbx: number of messages");
  CLI11_PARSE(app, argc, argv);

  const std::map<std::string, std::function<Result()>> passes{
      {"write-mbox",
       [&] {
         return Result{0, bench::writeFilterMailbox(file, megabytes << 20)};
       }},
      {"write-dbx",
       [&] {
         writeDbx(file, messages);
         return Result{0, messages};
       }},
      // Start-up and mapping the file: what the other passes cost beyond their work.
      {"none",
       [&] {
         return Result{0, stores::MappedFile(file).bytes().size() > 0 ? 1u : 0u};
       }},
      {"scan",
       [&] {
         return Result{0, plainScan(file)};
       }},
      {"list",
       [&] {
         return Result{0, listStore(file, stores::StoreKind::MboxMessage, false)};
       }},
      {"list-attachments",
       [&] {
         return Result{0, listStore(file, stores::StoreKind::MboxMessage, true)};
       }},
      {"gmime",
       [&] {
         return Result{0, gmimeList(file)};
       }},
      {"reread-first", [&] { return reread(file, false); }},
      {"reread-last", [&] { return reread(file, true); }},
      {"dbx-list",
       [&] {
         return Result{0, listStore(file, stores::StoreKind::OutlookExpress, false)};
       }},
  };
  const auto found = passes.find(pass);
  if (found == passes.end()) {
    std::fprintf(stderr, "unknown pass %s\n", pass.c_str());
    return 2;
  }
  try {
    const auto start = Clock::now();
    Result result = found->second();
    if (result.seconds == 0)
      result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "{\"pass\": \"%s\", \"seconds\": %.6f, \"entries\": %ju, \"bytes\": %ju, "
        "\"peak_rss_kb\": %ld}\n",
        pass.c_str(), result.seconds, static_cast<std::uintmax_t>(result.entries),
        static_cast<std::uintmax_t>(std::filesystem::file_size(file)), usage.ru_maxrss);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
