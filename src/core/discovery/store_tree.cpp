// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/store_tree.h"

#include <sys/stat.h>

#include <map>
#include <system_error>

#include "discovery/find_files.h"
#include "discovery/microsoft_stores.h"
#include "stores/dbx_folder_list.h"
#include "stores/oe_reader.h"
#include "text/case_fold.h"
#include "text/strings.h"
#include "view/program_texts.h"

namespace lettora::discovery {
namespace {

namespace fs = std::filesystem;

// A node for an entry on disk with its size and modification time; size -1 when it is gone.
StoreNode entryNode(std::string name, const fs::path& path) {
  StoreNode node{std::move(name), path, -1, {}, {}};
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    node.size = S_ISDIR(status.st_mode) ? 0 : static_cast<std::int64_t>(status.st_size);
    node.timestamp = DateTime::fromUtcSeconds(status.st_mtim.tv_sec);
  }
  return node;
}

// The folder of a store when it is there; otherwise a line of information and nothing.
bool storeFolderExists(const fs::path& folder, const std::string& setting, StoreTree& tree) {
  std::error_code error;
  // An empty path means that the setting did not resolve, so the message below names the setting
  // instead of a local folder.
  if (!folder.empty() && fs::is_directory(folder, error)) return true;
  tree.information.push_back(view::formatText(view::programText(view::TextId::FolderNotExists),
                                              {folder.empty() ? setting : folder.string()}));
  return false;
}

std::vector<std::string> relativeParts(const fs::path& path, const fs::path& base) {
  std::vector<std::string> parts;
  // A path "/m/a/b" below the base "/m" gives "a" and "b".
  for (const fs::path& part : path.lexically_relative(base)) parts.push_back(part.string());
  return parts;
}

// Every ".sbd" taken out of a name, letters ignoring case.
std::string withoutSbd(std::string name) {
  // Searches from the start after each removal, because the joined ends can form a new match:
  // ".s.sbdbd" becomes ".sbd" and then an empty name.
  for (std::size_t at; (at = text::findIgnoreCaseAscii(name, ".sbd")) != std::string::npos;)
    name.erase(at, 4);
  return name;
}

// Drops the first folder below the account named `folder` (ignoring case) that has something
// below it, so that the folders inside an inbox appear beside it.
void dropFirstFolder(std::vector<std::string>& chain, std::string_view folder) {
  // Index 0 is the account and the last element the entry itself, so neither is dropped: {account,
  // INBOX, Work} becomes {account, Work}, while {account, INBOX} stays.
  for (std::size_t i = 1; i + 1 < chain.size(); ++i) {
    if (text::equalsIgnoreCase(chain[i], folder)) {
      chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// The folders of one Windows Mail or Windows Live Mail store below a node named `name`.
void addFolderStore(const std::optional<StoreFolder>& store, const std::string& name,
                    StoreTree& tree) {
  if (!store || !storeFolderExists(store->path, store->setting, tree)) return;
  StoreNode root{name, {}, 0, {}, {}};
  std::vector<fs::path> folders;
  // Only folders carry this bit, so files are left out. A folder is listed before its contents, so
  // each parent already has its own node, with its own size, when its children are inserted.
  findFiles(store->path, "*.*", kAttributeFolder, &folders, true);
  for (const fs::path& folder : folders) {
    StoreNode entry = entryNode({}, folder);
    // Not recursive and without a list: only the total size of the messages directly in this
    // folder is wanted.
    entry.size = findFiles(folder, "*.eml", kAnyAttributes, nullptr, false);
    insertChain(root.children, relativeParts(folder, store->path), entry);
  }
  tree.roots.push_back(std::move(root));
}

// The names the user gave an identity's folders, by the upper-cased file names of their
// databases, from the store's folder list when there is one. A folder list that cannot be
// read leaves the file names and says why.
std::map<std::string, std::string> userFolderNames(const std::vector<fs::path>& files,
                                                   StoreTree& tree) {
  std::map<std::string, std::string> names;
  for (const fs::path& file : files) {
    if (text::compareIgnoreCase(file.filename().string(), "Folders.dbx") != 0) continue;
    try {
      for (const stores::DbxFolder& listed : stores::readDbxFolderList(file)) {
        // emplace keeps the first name when a file is listed twice. Lookups must upper-case the
        // file name in the same way.
        if (!listed.fileName.empty() && !listed.name.empty())
          names.emplace(text::upperCaseUtf8(listed.fileName), listed.name);
      }
    } catch (const Error& e) {
      tree.information.push_back(file.string() + ": " + e.what());
    }
  }
  return names;
}

}  // namespace

// Goes down one level per name, reusing a child that matches ignoring case and creating one where
// none does. A node that already exists keeps its data, and entry.name is not used. The chain must
// not be empty, as there would be no node to return. The reference holds only until the vector
// containing the node grows or moves.
StoreNode& insertChain(std::vector<StoreNode>& parent, const std::vector<std::string>& chain,
                       const StoreNode& entry) {
  std::vector<StoreNode>* level = &parent;
  StoreNode* node = nullptr;
  for (const std::string& name : chain) {
    node = nullptr;
    for (StoreNode& child : *level) {
      if (text::compareIgnoreCase(child.name, name) == 0) {
        node = &child;
        break;
      }
    }
    if (!node) {
      // Parents missing on the way take the path, size and time of the entry too, so inserting
      // parents first gives them their own.
      level->push_back({name, entry.path, entry.size, entry.timestamp, {}});
      node = &level->back();
    }
    level = &node->children;
  }
  return *node;
}

// Makes one root per identity whose folder exists, even when no database is found in it. The
// children are the files that OeReader::probe reports as one of two types, named from the folder
// list or else by the file name without its extension.
StoreTree outlookExpressTree(const StoreSources& sources) {
  StoreTree tree;
  for (const platform::WindowsProfile& profile : sources.windowsProfiles) {
    for (const OeIdentity& identity : oeIdentities(profile)) {
      if (!storeFolderExists(identity.folder.path, identity.folder.setting, tree)) continue;
      StoreNode node{identity.name, {}, 0, {}, {}};
      std::vector<fs::path> files;
      // The "?" admits "a.dbx" and "a.mbx" alike; the mask only narrows the choice, and probe
      // decides.
      findFiles(identity.folder.path, "*.?bx", kAnyAttributes, &files, false);
      const auto names = userFolderNames(files, tree);
      for (const fs::path& file : files) {
        // Caught per file, so that one failing database gives a line of information and the others
        // still appear.
        try {
          const stores::OeFileType type = stores::OeReader::probe(file);
          if (type != stores::OeFileType::Oe4 && type != stores::OeFileType::Oe5) continue;
          const auto name = names.find(text::upperCaseUtf8(file.filename().string()));
          node.children.push_back(
              entryNode(name != names.end() ? name->second : file.stem().string(), file));
        } catch (const Error& e) {
          tree.information.emplace_back(e.what());
        }
      }
      tree.roots.push_back(std::move(node));
    }
  }
  return tree;
}

// Either lookup may add a root or nothing. A RegistryError from them is not caught here and
// reaches the caller.
StoreTree mailFolderTree(const StoreSources& sources) {
  StoreTree tree;
  for (const platform::WindowsProfile& profile : sources.windowsProfiles) {
    addFolderStore(winMailStoreFolder(profile), "Windows Mail", tree);
    addFolderStore(winLiveMailStoreFolder(profile), "Windows Live Mail", tree);
  }
  return tree;
}

// Builds a chain from the account name and the path of each mailbox below the account's folder.
// Accounts whose names differ only in case share one root, because insertChain matches roots in
// the same way.
StoreTree thunderbirdTree(const StoreSources& sources) {
  StoreTree tree;
  ThunderbirdFolders found = thunderbirdFolders(sources.thunderbirdRoots());
  tree.information = std::move(found.information);
  for (const ThunderbirdAccount& account : found.accounts) {
    std::vector<fs::path> mailboxes;
    // "*." takes "Inbox" but neither "Inbox.msf" nor the folder "Inbox.sbd", which is still
    // searched. "Inbox" sorts before "Inbox.sbd", so a mailbox is inserted before those below it.
    findFiles(account.folder, "*.", kAnyAttributes, &mailboxes, true);
    for (const fs::path& mailbox : mailboxes) {
      std::vector<std::string> chain{account.name};
      for (std::string& part : relativeParts(mailbox, account.folder))
        chain.push_back(withoutSbd(std::move(part)));
      // "Inbox.sbd/Work" has by now become {account, Inbox, Work} and leaves here as {account,
      // Work}.
      dropFirstFolder(chain, "INBOX");
      dropFirstFolder(chain, "INBOX-1");
      insertChain(tree.roots, chain, entryNode({}, mailbox));
    }
  }
  return tree;
}

StoreTree storeTree(BrowsedStores kind, const StoreSources& sources) {
  switch (kind) {
    case BrowsedStores::OutlookExpress:
      return outlookExpressTree(sources);
    case BrowsedStores::MailFolders:
      return mailFolderTree(sources);
    case BrowsedStores::Thunderbird:
      return thunderbirdTree(sources);
  }
  // A kind outside the three cases gives an empty tree.
  return {};
}

std::array<std::string, 3> storeNodeCells(const StoreNode& node, int level,
                                          const text::Locale& locale) {
  // A root's size and time are not its own: they are 0 and unset, or copied from the first mailbox
  // inserted below it. Only its name is shown.
  if (level == 0) return {node.name, {}, {}};
  // An entry whose stat failed shows "-1" as its size.
  return {node.name, std::to_string(node.size), locale.dateDisplayText(node.timestamp)};
}

}  // namespace lettora::discovery
