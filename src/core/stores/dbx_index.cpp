// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/dbx_index.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "stores/little_endian.h"

namespace lettora::stores::dbx {
namespace {

constexpr std::size_t kNodeSize = 0x27C;
constexpr std::size_t kNodeFirstChild = 0x08;
constexpr std::size_t kNodeEntryCount = 0x11;
constexpr std::size_t kNodeEntries = 0x18;
constexpr std::size_t kNodeEntrySize = 12;
constexpr std::size_t kMaxNodeEntries = 51;
// A sound tree of 51-way nodes is a handful of levels deep; anything deeper is damage.
constexpr int kMaxTreeDepth = 64;

class TreeWalk {
 public:
  TreeWalk(const ByteSource& content, IndexTree& tree)
      : m_content(content), m_tree(tree), m_nodeBudget(content.size() / kNodeSize) {}

  // Values in tree order: the first child's subtree, then each entry's value and the subtree
  // of the child after it. The subtree counts the nodes store are not needed and not trusted.
  void read(std::uint64_t position, int depth) {
    if (position == 0 || m_nodes.contains(position)) return;
    std::array<char, kNodeSize> node{};
    if (depth > kMaxTreeDepth || m_nodes.size() >= m_nodeBudget ||
        !m_content.readExact(position, node.data(), node.size())) {
      ++m_tree.lostNodes;
      return;
    }
    m_nodes.insert(position);

    read(le32(node.data() + kNodeFirstChild), depth + 1);
    const std::size_t entries =
        std::min<std::size_t>(static_cast<unsigned char>(node[kNodeEntryCount]), kMaxNodeEntries);
    for (std::size_t i = 0; i < entries; ++i) {
      const char* entry = node.data() + kNodeEntries + i * kNodeEntrySize;
      if (const std::uint32_t value = le32(entry); value != 0) {
        if (m_listed.insert(value).second)
          m_tree.records.push_back(value);
        else
          ++m_tree.repeated;
      }
      read(le32(entry + 4), depth + 1);
    }
  }

 private:
  const ByteSource& m_content;
  IndexTree& m_tree;
  std::uint64_t m_nodeBudget;
  std::unordered_set<std::uint64_t> m_nodes;
  std::unordered_set<std::uint64_t> m_listed;
};

}  // namespace

IndexTree readIndexTree(const ByteSource& content, std::uint64_t root) {
  IndexTree tree;
  TreeWalk(content, tree).read(root, 0);
  return tree;
}

}  // namespace lettora::stores::dbx
