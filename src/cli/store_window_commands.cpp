// SPDX-License-Identifier: GPL-3.0-or-later
// filter and addresses: what a store window's filter bar and "Collect e-mail addresses..."
// show, over the same list code.
#include <memory>

#include "commands.h"
#include "list_options.h"
#include "view/address_collection.h"

namespace lettora::cli {
namespace {

// Registers two commands that open a store's list and print what they draw from it. Each keeps its
// arguments in a shared object that option parsing fills and the command's callback reads
// afterwards. One applies the chosen filter before it asks for the rows, while the other gathers
// addresses from the store's entries with no filter applied.
struct FilterArgs {
  StoreArgs store;
  FilterChoice filter;
};

void filter(const FilterArgs& args, Output& output) {
  const auto window = openListedStore(args.store, output.locale());
  applyFilterChoice(*window, args.filter);
  output.entries(window->listedEntries(true));
}

void addresses(const StoreArgs& args, Output& output) {
  const auto window = openListedStore(args, output.locale());
  output.addresses(view::gatherEmail(window->store().entries(), window->locale()));
}

}  // namespace

void addStoreWindowCommands(Commands& commands) {
  // The callback shares ownership, as it runs after this function has returned.
  auto filterArgs = std::make_shared<FilterArgs>();
  CLI::App& filterCommand = commands.add(
      "filter", "List the entries the filter leaves visible",
      [filterArgs](Output& output) { filter(*filterArgs, output); }, true);
  addStoreArgs(filterCommand, filterArgs->store);
  addFilterOptions(filterCommand, filterArgs->filter, true);

  auto addressArgs = std::make_shared<StoreArgs>();
  addStoreArgs(commands.add("addresses", "Collect the e-mail addresses of a store's entries",
                            [addressArgs](Output& output) { addresses(*addressArgs, output); }),
               *addressArgs);
}

}  // namespace lettora::cli
