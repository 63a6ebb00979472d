// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_source.h"

#include <algorithm>
#include <iostream>

#include "commands.h"
#include "error.h"

namespace lettora::cli {

// Registers the arguments that name one message and later turns them into its raw text. Option
// parsing fills the MessageAddress first; fetchMessage then reads a single message file directly,
// or opens a store and takes the numbered entry from it.
void addMessageAddress(CLI::App& command, MessageAddress& address) {
  addStoreArgs(command, address.store);
  command.add_option("NUMBER", address.number, "Entry number (the list's \"#\" column)")
      ->check(CLI::PositiveNumber);
}

RawMessage fetchMessage(const MessageAddress& address, const text::Locale& locale) {
  const stores::PathKind kind = storePathKind(address.store);
  if (kind == stores::PathKind::EmlFile) {
    if (address.number) throw UsageError("A single message file has no entry NUMBER.");
    return stores::readMessageFile(address.store.store);
  }
  if (!address.number) throw UsageError("A store needs the NUMBER of an entry.");
  const auto window = openStore(address.store, kind, std::cerr, locale);
  const stores::ViewerNode& node = window->entryByNumber(*address.number);
  stores::MessageView view = window->store().messageView(node);
  // The texts are moved, as the local view ends here. A negative size becomes 0, since -1 cast to
  // an unsigned 64-bit type would be a huge number.
  return {std::move(view.text), std::move(view.sourceLine),
          static_cast<std::uint64_t>(std::max<std::int64_t>(node.header.size, 0))};
}

}  // namespace lettora::cli
