// SPDX-License-Identifier: GPL-3.0-or-later
// The peers of lettora-cli's listing and filtering, each run once over a whole mailbox so that
// callgrind counts the same kind of whole process for both:
//   lettora-bench-mbox-peer scan MBOX             memchr finds every line, "From " lines counted
//   lettora-bench-mbox-peer gmime-list MBOX       GMime parses every message, list fields read
//   lettora-bench-mbox-peer gmime-structure MBOX  the same, and every part walked for attachments
//   lettora-bench-mbox-peer gmime-decode MBOX     GMime parses every message and decodes every
//                                                 leaf part (text to UTF-8, the rest to nothing)
//   lettora-bench-mbox-peer read-headers FOLDER   every .eml file of the folder opened and read
//                                                 with one read of kHeaderRead bytes
// Prints what it found as one JSON object.
#include <fcntl.h>
#include <gmime/gmime.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "from_line_scan.h"
#include "gmime_corpus_parser.h"
#include "gmime_mbox_lister.h"
#include "mapped_file.h"

namespace {

using lettora::bench::GmimeListEntry;

// Enough for the header block of nearly every message.
constexpr std::size_t kHeaderRead = 16 * 1024;

nlohmann::json listed(const std::vector<GmimeListEntry>& entries) {
  const auto withAttachments = std::count_if(entries.begin(), entries.end(),
                                             [](const auto& entry) { return entry.attachments; });
  return {{"messages", entries.size()}, {"with_attachments", withAttachments}};
}

nlohmann::json readHeaders(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".eml") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<char> buffer(kHeaderRead);
  std::uint64_t bytes = 0;
  for (const auto& file : files) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got > 0) bytes += static_cast<std::uint64_t>(got);
    ::close(fd);
  }
  return {{"files", files.size()}, {"bytes", bytes}};
}

nlohmann::json run(const std::string& job, const std::filesystem::path& path) {
  if (job == "scan") {
    const lettora::bench::MappedFile file(path);
    file.adviseSequential();
    return {{"messages", lettora::bench::countFromLines(file.bytes())}};
  }
  if (job == "read-headers") return readHeaders(path);
  g_mime_init();
  if (job == "gmime-list") return listed(lettora::bench::gmimeListMailbox(path, false));
  if (job == "gmime-structure") return listed(lettora::bench::gmimeListMailbox(path, true));
  if (job == "gmime-decode") {
    const lettora::bench::ParseTally tally = lettora::bench::gmimeDecodeMailbox(path);
    return {{"messages", tally.messages}, {"leaf_parts", tally.leafParts},
            {"attachments", tally.attachments}};
  }
  throw std::invalid_argument("unknown job " + job);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: %s {scan|gmime-list|gmime-structure|gmime-decode|read-headers} PATH\n",
                 argv[0]);
    return 2;
  }
  try {
    std::printf("%s\n", run(argv[1], argv[2]).dump().c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
