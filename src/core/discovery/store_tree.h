// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "discovery/store_sources.h"
#include "text/date_time.h"
#include "text/locale.h"

namespace lettora::discovery {

// The kinds of store the store browser shows, by the codes the open wizard asks with.
enum class BrowsedStores {
  OutlookExpress = 0,  // the mailbox files of each identity
  MailFolders = 1,     // the folders of Windows Mail and Windows Live Mail
  Thunderbird = 2,     // the mailbox files of each account
};

// One node of the store browser's tree. Top-level nodes group (an identity, a client's store,
// an account); the nodes below them are the stores that can be chosen.
struct StoreNode {
  std::string name;
  std::filesystem::path path;  // the file or folder; empty for an identity node
  std::int64_t size = 0;       // bytes; -1 when the file could no longer be found
  DateTime timestamp;          // last modification; empty when it cannot be read
  std::vector<StoreNode> children;
};

struct StoreTree {
  std::vector<StoreNode> roots;
  // Lines for the user about what was left out and why.
  std::vector<std::string> information;
};

// Adds the chain of names below `parent`: each name takes the child of that name (ignoring
// case) when there is one, else a new child carrying `entry`'s path, size and time stamp.
// Returns the node of the last name.
StoreNode& insertChain(std::vector<StoreNode>& parent, const std::vector<std::string>& chain,
                       const StoreNode& entry);

// One node per identity with its .dbx and .mbx files (those with an Outlook Express
// signature).
StoreTree outlookExpressTree(const StoreSources& sources);
// "Windows Mail" and "Windows Live Mail", each with the folders of its store nested as on
// disk; a folder's size is that of the .eml files directly inside it.
StoreTree mailFolderTree(const StoreSources& sources);
// One node per account with its mailbox files nested as their folders: ".sbd" folders give
// the nodes of the mailboxes inside, and the folders of an inbox appear beside it.
StoreTree thunderbirdTree(const StoreSources& sources);

StoreTree storeTree(BrowsedStores kind, const StoreSources& sources);

// The texts of a node's columns "Identity / Folder", "Size [B]" and "Timestamp" at tree level
// `level`: a top-level node shows only its name; the size is in decimal without grouping, the
// time stamp as the lists show dates in `locale`.
std::array<std::string, 3> storeNodeCells(const StoreNode& node, int level,
                                          const text::Locale& locale);

}  // namespace lettora::discovery
