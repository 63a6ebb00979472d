// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "store_access.h"
#include "stores/message_file.h"

namespace lettora::cli {

// The STORE [NUMBER] arguments of a command that works on one message.
struct MessageAddress {
  StoreArgs store;
  std::optional<int> number;  // the list's "#" column; none for a single message file
};

void addMessageAddress(CLI::App& command, MessageAddress& address);

using stores::RawMessage;

// A single .eml file, or entry NUMBER of a store as its message window receives it; the
// store's problem lines go to stderr. Throws lettora::Error with the user's text when the
// message cannot be read, UsageError when the arguments do not fit the store.
RawMessage fetchMessage(const MessageAddress& address, const text::Locale& locale);

}  // namespace lettora::cli
