// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "store_access.h"
#include "text/bytes.h"

namespace lettora::cli {

// The STORE [NUMBER] arguments of a command that works on one message.
struct MessageAddress {
  StoreArgs store;
  std::optional<int> number;  // the list's "#" column; none for a single message file
};

void addMessageAddress(CLI::App& command, MessageAddress& address);

// The raw text of one message as a message window receives it.
struct RawMessage {
  Bytes text;
  std::string sourceLine;  // what the window shows below the source
  std::uint64_t size = 0;  // the stored size in bytes
};

// A single .eml file, or entry NUMBER of a store as its message window receives it; the
// store's problem lines go to stderr. Throws lettora::Error with the user's text when the
// message cannot be read, UsageError when the arguments do not fit the store.
RawMessage fetchMessage(const MessageAddress& address);

}  // namespace lettora::cli
