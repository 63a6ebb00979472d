// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/registry_tree.h"

#include "text/case_fold.h"
#include "text/strings.h"

namespace lettora::platform {

// Keeps the keys in one vector and finds them through a map from upper-cased path to position. The
// root is entered here at position 0 under the empty path, so lookups and addKey need no special
// case for it. addKey extends the vector and the map together and hands out the position that
// setValue takes; keys are never removed, so positions stay valid.
RegistryTree::RegistryTree() : m_keys(1) { m_index.emplace(std::string(), 0); }

std::string RegistryTree::lookupName(std::string_view keyPath) {
  std::string joined;
  // Splitting and joining again drops stray backslashes: "\Software\\Foo\" and "software\foo" both
  // give "SOFTWARE\FOO". addKey must build its paths in the same form.
  for (const std::string_view part : keyPathParts(keyPath)) {
    if (!joined.empty()) joined += '\\';
    joined += part;
  }
  return text::upperCaseUtf8(joined);
}

std::size_t RegistryTree::addKey(std::string_view keyPath) {
  std::size_t parent = 0;
  std::string path;
  for (const std::string_view part : keyPathParts(keyPath)) {
    if (!path.empty()) path += '\\';
    path += text::upperCaseUtf8(part);
    // The size before the append is the position the new key will get; for a known path emplace
    // changes nothing and yields the existing entry.
    const auto [found, added] = m_index.emplace(path, m_keys.size());
    if (added) {
      // Reached once per key, so the parent lists it once, in the spelling it was first added
      // with.
      m_keys[parent].subKeys.emplace_back(part);
      m_keys.emplace_back();
    }
    parent = found->second;
  }
  return parent;
}

void RegistryTree::setValue(std::size_t key, std::string name, RegistryValue value) {
  auto& values = m_keys.at(key).values;
  for (auto& [existing, stored] : values) {
    if (text::equalsIgnoreCase(existing, name)) {
      // The value keeps its place and the first spelling of its name.
      stored = std::move(value);
      return;
    }
  }
  values.emplace_back(std::move(name), std::move(value));
}

const RegistryTree::Key* RegistryTree::find(std::string_view keyPath) const {
  const auto found = m_index.find(lookupName(keyPath));
  // The pointer holds only until addKey lets the vector grow.
  return found == m_index.end() ? nullptr : &m_keys[found->second];
}

bool RegistryTree::hasKey(std::string_view keyPath) const { return find(keyPath) != nullptr; }

std::optional<std::vector<std::string>> RegistryTree::subKeyNames(
    std::string_view keyPath) const {
  const Key* key = find(keyPath);
  if (!key) return std::nullopt;
  return key->subKeys;
}

std::optional<RegistryValue> RegistryTree::value(std::string_view keyPath,
                                                 std::string_view name) const {
  const Key* key = find(keyPath);
  if (!key) return std::nullopt;
  for (const auto& [existing, stored] : key->values) {
    if (text::equalsIgnoreCase(existing, name)) return stored;
  }
  return std::nullopt;
}

}  // namespace lettora::platform
