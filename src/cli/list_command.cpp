// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <memory>

#include "commands.h"
#include "store_access.h"

namespace lettora::cli {
namespace {

// The entries in store order; the store's problem lines go to stderr.
void list(const StoreArgs& args, Output& output) {
  const stores::PathKind kind = storePathKind(args);
  if (kind == stores::PathKind::EmlFile) throw UsageError("A single message file has no list.");
  const auto store = openStore(args, kind, std::cerr);
  std::vector<ListedEntry> entries;
  entries.reserve(store->entries().size());
  for (const stores::ViewerNode& node : store->entries()) {
    entries.push_back({node, node.kind == stores::StoreKind::OutlookExpress
                                 ? std::optional(store->msgInfo(node))
                                 : std::nullopt});
  }
  output.entries(entries);
}

}  // namespace

void addListCommand(Commands& commands) {
  auto args = std::make_shared<StoreArgs>();
  addStoreArgs(commands.add("list", "List the entries of a store",
                            [args](Output& output) { list(*args, output); }),
               *args);
}

}  // namespace lettora::cli
