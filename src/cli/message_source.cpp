// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_source.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "commands.h"
#include "error.h"

namespace lettora::cli {
namespace {

// A single .eml file: its bytes, its full path as the source line, its size.
RawMessage readMessageFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file)) {
    throw Error("Cannot load message from file " + file.string());
  }
  RawMessage raw;
  raw.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  raw.sourceLine = std::filesystem::absolute(file).string();
  raw.size = raw.text.size();
  return raw;
}

}  // namespace

void addMessageAddress(CLI::App& command, MessageAddress& address) {
  addStoreArgs(command, address.store);
  command.add_option("NUMBER", address.number, "Entry number (the list's \"#\" column)")
      ->check(CLI::PositiveNumber);
}

RawMessage fetchMessage(const MessageAddress& address) {
  const stores::PathKind kind = storePathKind(address.store);
  if (kind == stores::PathKind::EmlFile) {
    if (address.number) throw UsageError("A single message file has no entry NUMBER.");
    return readMessageFile(address.store.store);
  }
  if (!address.number) throw UsageError("A store needs the NUMBER of an entry.");
  const auto store = openStore(address.store, kind, std::cerr);
  const stores::ViewerNode& node = entryByNumber(*store, *address.number);
  stores::MessageView view = store->messageView(node);
  return {std::move(view.text), std::move(view.sourceLine),
          static_cast<std::uint64_t>(std::max<std::int64_t>(node.header.size, 0))};
}

}  // namespace lettora::cli
