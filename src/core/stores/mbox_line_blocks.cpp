// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbox_line_blocks.h"

#include <cstring>

#include "platform/cpu_builds.h"

namespace lettora::stores {
namespace {

// A half of a block in one vector register where the processor has 32-byte registers; the
// compiler splits it into smaller ones elsewhere.
using Bytes32 = signed char __attribute__((vector_size(32)));
using Words32 = std::uint64_t __attribute__((vector_size(32)));
// Lane counters: unsigned, so that they wrap at 256 as laneSum reads them.
using Counts32 = unsigned char __attribute__((vector_size(32)));

// Vectors go by reference: passing them by value would depend on the build's vector width.
[[gnu::always_inline]] inline void load(Bytes32& bytes, const char* at) {
  std::memcpy(&bytes, at, sizeof bytes);
}

// One more in each lane of `counts` where `mask` (a comparison's result) is set.
[[gnu::always_inline]] inline void countMatches(Counts32& counts, const Bytes32& mask) {
  Counts32 matches;
  std::memcpy(&matches, &mask, sizeof matches);
  counts -= matches;  // a match is 255, one less modulo 256
}

constexpr int kVectorsPerBlock = kMboxLineBlock / sizeof(Bytes32);
// Blocks are tested four at a time: a line that needs a look is rare in a body.
constexpr int kBlocksPerGroup = 4;
constexpr std::size_t kGroupBytes = kBlocksPerGroup * kMboxLineBlock;

// The line breaks of one block added to `lineFeeds` and `crLineFeeds` (each lane counts up by
// at most one a vector), the bytes that begin a line needing a look marked in `looks`.
[[gnu::always_inline]] inline void countBlock(const char* at, Counts32& lineFeeds,
                                              Counts32& crLineFeeds, Bytes32& looks) {
  for (int i = 0; i < kVectorsPerBlock; ++i) {
    // `before` holds the byte before each byte of `bytes`.
    Bytes32 bytes;
    Bytes32 before;
    load(bytes, at + sizeof(Bytes32) * i);
    load(before, at + sizeof(Bytes32) * i - 1);
    looks |= (before == '\n') & ((bytes == 'F') | (bytes == 0));
    const Bytes32 lineFeed = bytes == '\n';
    countMatches(lineFeeds, lineFeed);
    countMatches(crLineFeeds, lineFeed & (before == '\r'));
  }
}

[[gnu::always_inline]] inline bool anyMarked(const Bytes32& looks) {
  const Words32& words = reinterpret_cast<const Words32&>(looks);
  return (words[0] | words[1] | words[2] | words[3]) != 0;
}

std::int64_t laneSum(const Counts32& counts) {
  // Neighbouring lanes added up in place, bytes to 16 bits, to 32, to 64.
  Words32 sums = reinterpret_cast<const Words32&>(counts);
  sums = (sums & 0x00FF00FF00FF00FFu) + ((sums >> 8) & 0x00FF00FF00FF00FFu);
  sums = (sums & 0x0000FFFF0000FFFFu) + ((sums >> 16) & 0x0000FFFF0000FFFFu);
  sums = (sums & 0x00000000FFFFFFFFu) + (sums >> 32);
  return static_cast<std::int64_t>(sums[0] + sums[1] + sums[2] + sums[3]);
}

// Lane counters of the passed blocks, added up before a lane can pass 255.
class BreakTally {
 public:
  explicit BreakTally(PassedLineBreaks& passed) : m_passed(passed) {}
  ~BreakTally() { addUp(); }
  BreakTally(const BreakTally&) = delete;
  BreakTally& operator=(const BreakTally&) = delete;

  void add(const Counts32& lineFeeds, const Counts32& crLineFeeds, int vectors) {
    if (m_vectors + vectors > 255) addUp();
    m_lineFeeds += lineFeeds;
    m_crLineFeeds += crLineFeeds;
    m_vectors += vectors;
  }

 private:
  void addUp() {
    if (m_vectors == 0) return;
    const std::int64_t lines = laneSum(m_lineFeeds);
    m_passed.lines += lines;
    m_passed.breakBytes += lines + laneSum(m_crLineFeeds);
    m_lineFeeds = Counts32{};
    m_crLineFeeds = Counts32{};
    m_vectors = 0;
  }

  PassedLineBreaks& m_passed;
  Counts32 m_lineFeeds{};
  Counts32 m_crLineFeeds{};
  int m_vectors = 0;
};

}  // namespace

LETTORA_AVX2_AND_PORTABLE_BUILDS std::size_t passPlainLineBlocks(const char* at, const char* end,
                                                                 PassedLineBreaks& passed) {
  const char* const start = at;
  BreakTally tally(passed);
  // Four blocks at a time while none of them has a line that needs a look,
  while (static_cast<std::size_t>(end - at) >= kGroupBytes) {
    Counts32 lineFeeds{};
    Counts32 crLineFeeds{};
    Bytes32 looks{};
    for (int block = 0; block < kBlocksPerGroup; ++block)
      countBlock(at + kMboxLineBlock * block, lineFeeds, crLineFeeds, looks);
    if (anyMarked(looks)) break;
    tally.add(lineFeeds, crLineFeeds, kBlocksPerGroup * kVectorsPerBlock);
    at += kGroupBytes;
  }
  // then block by block up to the one that has such a line.
  while (static_cast<std::size_t>(end - at) >= kMboxLineBlock) {
    Counts32 lineFeeds{};
    Counts32 crLineFeeds{};
    Bytes32 looks{};
    countBlock(at, lineFeeds, crLineFeeds, looks);
    if (anyMarked(looks)) break;
    tally.add(lineFeeds, crLineFeeds, kVectorsPerBlock);
    at += kMboxLineBlock;
  }
  return static_cast<std::size_t>(at - start);
}

}  // namespace lettora::stores
