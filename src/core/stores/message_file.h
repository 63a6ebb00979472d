// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "text/bytes.h"

namespace lettora::stores {

// The raw text of one message as a message window receives it.
struct RawMessage {
  Bytes text;
  std::string sourceLine;  // what the window shows below the source
  std::uint64_t size = 0;  // the stored size in bytes
};

// A single .eml file: its bytes, its full path as the source line, its size. Throws
// lettora::Error "Cannot load message from file %s" when it cannot be read.
RawMessage readMessageFile(const std::filesystem::path& file);

}  // namespace lettora::stores
