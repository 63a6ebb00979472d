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
  std::size_t leafParts = 0;    // parts with content of their own (no multipart containers)
  std::size_t attachments = 0;  // leaf parts with a file name
  // The decoded size of the base64 attachments. Only these are compared: a quoted-printable
  // or 7bit attachment ends with the line break before the boundary in Lettora and not in
  // the peers, and its line breaks are CR LF in Lettora whatever the file had.
  std::uintmax_t base64Bytes = 0;

  void print(const char* parser) const {
    std::printf("%s: %zu messages, %zu leaf parts, %zu attachments, %ju base64 bytes\n", parser,
                messages, leafParts, attachments, base64Bytes);
  }
};

}  // namespace lettora::bench
