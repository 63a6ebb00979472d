// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_figures.h"

#include <malloc.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace lettora::bench {
namespace {

std::uint64_t heapSize() {
  return mallinfo2().arena;
}

}  // namespace

MemoryFigures::MemoryFigures() {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  m_heapAtStart = heapSize();
}

void MemoryFigures::start() {
  // "5" resets the process's peak resident set size to its current one.
  std::ofstream("/proc/self/clear_refs") << "5";
  m_heapAtStart = heapSize();
}

std::uint64_t MemoryFigures::peakRss() const {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;  // in kB
  throw std::runtime_error("no VmHWM in /proc/self/status");
}

std::uint64_t MemoryFigures::peakHeap() const {
  return heapSize() - m_heapAtStart;
}

}  // namespace lettora::bench
