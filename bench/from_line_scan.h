// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/bytes.h"

namespace lettora::bench {

// The floor of listing a mailbox: every line found with memchr and its start compared with
// "From ", nothing else. Returns the number of such lines.
std::size_t countFromLines(BytesView data);

// The floor of re-reading one message: its bytes from the "From " line at `offset` up to the
// next line that begins "From ", or the end of the data, found the same way and copied.
Bytes copyMessageAt(BytesView data, std::uint64_t offset);

}  // namespace lettora::bench
