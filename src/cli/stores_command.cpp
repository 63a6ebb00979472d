// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "discovery/store_tree.h"

namespace lettora::cli {
namespace {

// The stores of every kind that the store browser shows, over the user's Wine prefix, the
// named Windows profile folders and Thunderbird's own folders.
void listStores(const std::vector<std::string>& profiles, Output& output) {
  const std::vector<std::filesystem::path> folders(profiles.begin(), profiles.end());
  const discovery::StoreSources sources = discovery::StoreSources::ofCurrentUser(folders);
  FoundStores found;
  for (const auto kind : {discovery::BrowsedStores::OutlookExpress,
                          discovery::BrowsedStores::MailFolders,
                          discovery::BrowsedStores::Thunderbird}) {
    found.emplace_back(kind, discovery::storeTree(kind, sources));
  }
  // What kept a source out belongs with the first kind's lines.
  auto& information = found.front().second.information;
  information.insert(information.begin(), sources.information.begin(), sources.information.end());
  output.stores(found);
}

}  // namespace

void addStoresCommand(Commands& commands) {
  auto profiles = std::make_shared<std::vector<std::string>>();
  CLI::App& command =
      commands.add("stores", "List the mail stores of the current user that the store browser shows",
                   [profiles](Output& output) { listStores(*profiles, output); });
  command.add_option("--profile", *profiles,
                     "A Windows profile folder (holding NTUSER.DAT) to look in; repeatable")
      ->allow_extra_args(false);
}

}  // namespace lettora::cli
