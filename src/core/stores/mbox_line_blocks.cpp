// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbox_line_blocks.h"

#include <algorithm>
#include <cstring>

namespace lettora::stores {
namespace {

// A quarter of a block in one vector register where the processor has 32-byte registers; the
// compiler splits it into smaller ones elsewhere.
using Bytes32 = signed char __attribute__((vector_size(32)));
using Words32 = std::uint64_t __attribute__((vector_size(32)));

// Vectors go by reference: passing them by value would depend on the build's vector width.
void load(Bytes32& bytes, const char* at) { std::memcpy(&bytes, at, sizeof bytes); }

constexpr int kVectorsPerBlock = kMboxLineBlock / sizeof(Bytes32);
// Each lane counts up by at most one a vector, so the counters are added up before a lane
// can pass 255.
constexpr std::size_t kBlocksPerTally = 255 / kVectorsPerBlock;

std::int64_t laneSum(const Bytes32& counts) {
  // Neighbouring lanes added up in place, bytes to 16 bits, to 32, to 64.
  Words32 sums = reinterpret_cast<const Words32&>(counts);
  sums = (sums & 0x00FF00FF00FF00FFu) + ((sums >> 8) & 0x00FF00FF00FF00FFu);
  sums = (sums & 0x0000FFFF0000FFFFu) + ((sums >> 16) & 0x0000FFFF0000FFFFu);
  sums = (sums & 0x00000000FFFFFFFFu) + (sums >> 32);
  return static_cast<std::int64_t>(sums[0] + sums[1] + sums[2] + sums[3]);
}

}  // namespace

// One build for processors with AVX2, one for all others, chosen when the program starts.
__attribute__((target_clones("avx2", "default"))) std::size_t passPlainLineBlocks(
    const char* at, const char* end, PassedLineBreaks& passed) {
  const char* const start = at;
  while (static_cast<std::size_t>(end - at) >= kMboxLineBlock) {
    const std::size_t blocks =
        std::min(static_cast<std::size_t>(end - at) / kMboxLineBlock, kBlocksPerTally);
    const char* const stop = at + blocks * kMboxLineBlock;
    Bytes32 lineFeeds{};
    Bytes32 crLineFeeds{};
    bool lookedAt = false;
    for (; at < stop; at += kMboxLineBlock) {
      // `before` holds the byte before each byte of `bytes`.
      Bytes32 bytes[kVectorsPerBlock];
      Bytes32 before[kVectorsPerBlock];
      for (int i = 0; i < kVectorsPerBlock; ++i) {
        load(bytes[i], at + sizeof(Bytes32) * i);
        load(before[i], at + sizeof(Bytes32) * i - 1);
      }
      Bytes32 looks{};
      for (int i = 0; i < kVectorsPerBlock; ++i)
        looks |= (before[i] == '\n') & ((bytes[i] == 'F') | (bytes[i] == 0));
      const Words32 words = reinterpret_cast<Words32>(looks);
      if ((words[0] | words[1] | words[2] | words[3]) != 0) {
        lookedAt = true;
        break;
      }
      for (int i = 0; i < kVectorsPerBlock; ++i) {
        const Bytes32 lineFeed = bytes[i] == '\n';
        lineFeeds -= lineFeed;  // a match is -1
        crLineFeeds -= lineFeed & (before[i] == '\r');
      }
    }
    if (at != start) {
      const std::int64_t lines = laneSum(lineFeeds);
      passed.lines += lines;
      passed.breakBytes += lines + laneSum(crLineFeeds);
    }
    if (lookedAt) break;
  }
  return static_cast<std::size_t>(at - start);
}

}  // namespace lettora::stores
