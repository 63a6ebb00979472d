// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include "commands.h"
#include "list_options.h"

namespace lettora::cli {
namespace {

struct ListArgs {
  StoreArgs store;
  std::optional<SortChoice> sort;
};

// The entries in store order, or sorted by the list's own comparison; the store's problem
// lines go to stderr.
void list(const ListArgs& args, Output& output) {
  output.entries(openListedStore(args.store, output.locale(), args.sort)->listedEntries(false));
}

}  // namespace

void addListCommand(Commands& commands) {
  auto args = std::make_shared<ListArgs>();
  CLI::App& command = commands.add(
      "list", "List the entries of a store", [args](Output& output) { list(*args, output); }, true);
  addStoreArgs(command, args->store);
  addSortOption(command, args->sort);
}

}  // namespace lettora::cli
