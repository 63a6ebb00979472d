// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace lettora::bench {

// Peak memory of a piece of work done once in this process, in bytes:
//   peak RSS   the most resident memory at any time (VmHWM), the pages of mapped files included;
//   peak heap  how far the malloc heap grew. The recorder keeps the heap from ever shrinking
//              (no trimming, no separately mapped blocks), so its size afterwards is its
//              high-water mark.
// Create the recorder first thing in main, before the work allocates; call start() right
// before the work and the readers right after it.
class MemoryFigures {
 public:
  MemoryFigures();
  // Forgets the peaks so far.
  void start();
  std::uint64_t peakRss() const;
  std::uint64_t peakHeap() const;

 private:
  std::uint64_t m_heapAtStart = 0;
};

}  // namespace lettora::bench
