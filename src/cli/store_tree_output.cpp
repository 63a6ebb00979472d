// SPDX-License-Identifier: GPL-3.0-or-later
#include "store_tree_output.h"

#include <string>

namespace lettora::cli {
namespace {

using Json = nlohmann::ordered_json;
using discovery::BrowsedStores;
using discovery::StoreNode;

// The names `lettora-cli list --kind` takes for the stores of each kind.
const char* kindName(BrowsedStores kind) {
  // Each kind returns from its own case; the empty string after the switch covers a value outside
  // the enumeration.
  switch (kind) {
    case BrowsedStores::OutlookExpress:
      return "oe";
    case BrowsedStores::MailFolders:
      return "folder";
    case BrowsedStores::Thunderbird:
      return "mbox";
  }
  return "";
}

const char* heading(BrowsedStores kind) {
  switch (kind) {
    case BrowsedStores::OutlookExpress:
      return "Outlook Express";
    case BrowsedStores::MailFolders:
      return "Windows Mail and Windows Live Mail";
    case BrowsedStores::Thunderbird:
      return "Mozilla Thunderbird";
  }
  return "";
}

// Builds the children first, depth first, and passes the tree's kind down unchanged, so each
// object carries it. A leaf gets an empty array, while an empty path or time stamp becomes null
// and not an empty string.
Json nodeJson(BrowsedStores kind, const StoreNode& node) {
  Json children = Json::array();
  for (const StoreNode& child : node.children) children.push_back(nodeJson(kind, child));
  // A braced list of pairs that start with a string becomes a JSON object, and ordered_json keeps
  // the keys in the order written here.
  return {{"kind", kindName(kind)},
          {"name", node.name},
          {"path", node.path.empty() ? Json() : Json(node.path.string())},
          {"size", node.size},
          {"timestamp", node.timestamp.isEmpty() ? Json() : Json(node.timestamp.toIso8601())},
          {"children", std::move(children)}};
}

// Prints a node before its children, indented by two blanks per level plus two, so that roots
// stand below their heading: level 0 gets 2 blanks, level 1 gets 4.
void printNode(std::ostream& out, const StoreNode& node, int level, const text::Locale& locale) {
  const auto [name, size, timestamp] = discovery::storeNodeCells(node, level, locale);
  out << std::string(2 * static_cast<std::size_t>(level + 1), ' ') << name;
  // Top-level nodes group; only the nodes below them stand for stores.
  if (level > 0) out << "  " << size << "  " << timestamp << "  " << node.path.string();
  out << '\n';
  for (const StoreNode& child : node.children) printNode(out, child, level + 1, locale);
}

}  // namespace

// Joins the trees of all kinds into one array of roots, in the order found. Both keys are present
// even when nothing was found, with empty arrays.
Json foundStoresJson(const FoundStores& found) {
  Json stores = Json::array();
  Json information = Json::array();
  for (const auto& [kind, tree] : found) {
    for (const StoreNode& root : tree.roots) stores.push_back(nodeJson(kind, root));
    for (const std::string& line : tree.information) information.push_back(line);
  }
  return {{"stores", std::move(stores)}, {"information", std::move(information)}};
}

void printFoundStores(std::ostream& out, const FoundStores& found, const text::Locale& locale) {
  for (const auto& [kind, tree] : found) {
    out << heading(kind) << '\n';
    if (tree.roots.empty()) out << "  (none)\n";
    for (const StoreNode& root : tree.roots) printNode(out, root, 0, locale);
  }
  // A second pass keeps the information lines of all kinds together below the last tree.
  for (const auto& [kind, tree] : found) {
    for (const std::string& line : tree.information) out << line << '\n';
  }
}

}  // namespace lettora::cli
