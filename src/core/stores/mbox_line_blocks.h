// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace lettora::stores {

// What the mailbox scan learns from bytes it passes without looking at their lines.
struct PassedLineBreaks {
  std::int64_t lines = 0;       // LF bytes
  std::int64_t breakBytes = 0;  // LF bytes and the CR bytes right before them
};

// The bytes of a mailbox pass in blocks of this size.
inline constexpr std::size_t kMboxLineBlock = 64;

// Passes over whole blocks from `at` on in which no line begins with "F" or a zero byte, the
// only lines the scan must look at, and adds their line breaks to `passed`. Returns how many
// bytes it passed: a multiple of kMboxLineBlock, ending before the first block that holds such
// a line or before the last, partial block. The byte before `at` must be readable (it tells
// whether a line begins at `at`).
std::size_t passPlainLineBlocks(const char* at, const char* end, PassedLineBreaks& passed);

}  // namespace lettora::stores
