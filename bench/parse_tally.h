// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace lettora::bench {

// What one parser found in a corpus. The peers count the same things, so a run shows at a
// glance whether all of them did the same work.
struct ParseTally {
  std::size_t messages = 0;
  std::size_t leafParts = 0;           // parts with content of their own (no multipart containers)
  std::size_t attachments = 0;         // leaf parts with a file name
  std::uintmax_t attachmentBytes = 0;  // their content after transfer decoding

  void print(const char* parser) const {
    std::printf("%s: %zu messages, %zu leaf parts, %zu attachments, %ju attachment bytes\n", parser,
                messages, leafParts, attachments, attachmentBytes);
  }
};

}  // namespace lettora::bench
