// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbox_runs.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "parallel/in_order.h"
#include "stores/mbox_scanner.h"
#include "stores/mbox_window.h"

namespace lettora::stores {
namespace {

// Enough runs for every thread to get several, so that one slow run does not hold the rest
// up, yet few enough that each is worth handing over.
constexpr std::uint64_t kRunsPerThread = 8;
constexpr std::uint64_t kSmallestRun = 256 * 1024;
constexpr std::uint64_t kLargestRun = 16 * 1024 * 1024;
// The last run reads on to wherever the file ends when it is read, as one pass does.
constexpr std::uint64_t kToTheEnd = std::numeric_limits<std::uint64_t>::max() / 2;

// The pieces a thread reads its stretch in: smaller than one pass's, since every thread holds
// a window of its own, but not much smaller, since each read moves the part of the window still
// needed (the message under way) to its front.
constexpr std::uint64_t kSmallestPiece = 4096;
constexpr std::uint64_t kLargestPiece = 512 * 1024;

struct ScanCancelled {};

// A stretch of the file that begins at its start or where a message begins, and ends where a
// message begins (`ownEnd`). `end` also takes in the first two lines of that message, so that
// the scan of the stretch ends its last message as a scan of the whole file does.
struct Stretch {
  std::uint64_t start = 0;
  std::uint64_t ownEnd = 0;
  std::uint64_t end = 0;
  bool last = false;
};

// What one thread found in a stretch, with offsets, line numbers and indexes counted from the
// stretch's start.
struct StretchListing {
  std::uint64_t start = 0;
  MboxListing listing;
  MboxZeroRuns zeros;
  std::int64_t lines = 0;  // the lines before `ownEnd`
  bool readShort = false;  // the file ended before the stretch did
  bool cancelled = false;
};

}  // namespace

MboxRunCut mboxRunCut(std::uint64_t fileSize, const parallel::Threads& threads) {
  const unsigned count = parallel::threadCountFor(threads.count);
  MboxRunCut cut;
  cut.runBytes = threads.runBytes != 0
                     ? threads.runBytes
                     : std::clamp(fileSize / (count * kRunsPerThread), kSmallestRun, kLargestRun);
  const std::uint64_t runs = fileSize / cut.runBytes + 1;
  cut.threads = static_cast<unsigned>(std::min<std::uint64_t>(count, runs));
  return cut;
}

void listMboxInRuns(const FileSource& file, const std::string& fileName, const MboxRunCut& cut,
                    bool evaluateAttachments, const text::Locale& locale,
                    const Progress& progress, MboxListing& listing) {
  const MboxRule rule = listing.rule;
  std::vector<mime::Message> messages(cut.threads);  // one scratch message per thread
  parallel::WorkerPool pool(cut.threads);

  std::uint64_t nextStart = 0;
  bool cutAll = false;
  const auto next = [&]() -> std::optional<Stretch> {
    if (cutAll) return std::nullopt;
    Stretch stretch{nextStart, 0, 0, true};
    if (const auto separator = findMboxSeparator(file, rule, nextStart + cut.runBytes)) {
      stretch = Stretch{nextStart, separator->offset, separator->end, false};
      nextStart = separator->offset;
    } else {
      cutAll = true;
    }
    return stretch;
  };

  const auto list = [&](Stretch& stretch, unsigned worker) {
    StretchListing part;
    part.start = stretch.start;
    const std::uint64_t length = (stretch.last ? file.size() : stretch.end) - stretch.start;
    const SliceSource slice(file, stretch.start, stretch.last ? kToTheEnd : length);
    // A stretch smaller than a piece needs no more memory than itself.
    FileMboxWindow window(
        slice, static_cast<std::size_t>(std::clamp(length, kSmallestPiece, kLargestPiece)));
    const std::uint64_t ownLength = stretch.ownEnd - stretch.start;
    try {
      scanMbox(
          window, rule,
          [&](const MboxRun& run, BytesView text) {
            if (progress.cancelled()) throw ScanCancelled{};
            // The next stretch's first message, seen only to end this stretch's last one.
            if (!stretch.last && run.offset == ownLength) {
              part.lines = run.line - 1;
              return;
            }
            listMboxRun(run, text, fileName, evaluateAttachments, locale, messages[worker],
                        part.listing);
          },
          [&](std::uint64_t offset, std::uint64_t length) { part.zeros.add(offset, length); });
    } catch (const ScanCancelled&) {
      part.cancelled = true;
    }
    part.readShort = !part.cancelled && window.end() < length;
    return part;
  };

  std::int64_t firstLine = 1;  // the number of the first line of the stretch taken next
  MboxZeroRuns zeros;
  bool shrank = false;
  const auto take = [&](StretchListing&& part) {
    for (std::string& problem : part.listing.problems) listing.problems.push_back(std::move(problem));
    if (part.zeros.count != 0) {
      if (zeros.count == 0) zeros.first = part.start + part.zeros.first;
      zeros.count += part.zeros.count;
      zeros.bytes += part.zeros.bytes;
    }
    for (ViewerNode& node : part.listing.nodes) {
      node.offset += part.start;
      if (!progress.advance(node.offset, file.size())) {
        listing.cancelled = true;
        return false;
      }
      node.index = static_cast<std::int32_t>(listing.nodes.size());
      node.position += firstLine - 1;
      listing.nodes.push_back(std::move(node));
    }
    firstLine += part.lines;
    if (part.cancelled) {
      listing.cancelled = true;
      return false;
    }
    shrank = part.readShort;
    return !shrank;
  };

  parallel::runInOrder<Stretch>(pool, next, list, take);
  // The threads read ahead of the list, so a file cut short meanwhile may have been read
  // further than one pass would have read it. The messages from the last two that begin
  // before the new end on are listed again from what is left: the last may have lost its
  // separator, which then belongs to the one before, as one pass reading the file then would
  // have found them.
  const std::uint64_t now = file.currentSize();
  if (!listing.cancelled && now < file.size()) {
    auto tail = std::find_if(listing.nodes.begin(), listing.nodes.end(),
                             [&](const ViewerNode& node) { return node.offset >= now; });
    for (int back = 0; back < 2 && tail != listing.nodes.begin(); ++back) --tail;
    if (tail != listing.nodes.end()) {
      Stretch rest{tail->offset, now, now, true};
      firstLine = tail->position;
      listing.nodes.erase(tail, listing.nodes.end());
      StretchListing part = list(rest, 0);
      part.listing.problems.clear();  // told already, when the first pass found them
      part.zeros = {};
      part.readShort = false;
      take(std::move(part));
    }
    shrank = true;
  }
  if (zeros.count != 0) listing.problems.push_back(zeros.problem());
  if (shrank) listing.problems.push_back(kFileShrank);
}

}  // namespace lettora::stores
