// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/registry_view.h"

namespace lettora::platform {

// A registry held in memory, filled key by key; what a registry text file is read into.
class RegistryTree : public RegistryView {
 public:
  RegistryTree();

  // The key at `keyPath`, created with its missing parents; returns its index for setValue.
  std::size_t addKey(std::string_view keyPath);
  // Sets a value of key `key`, replacing one of the same name.
  void setValue(std::size_t key, std::string name, RegistryValue value);

  bool hasKey(std::string_view keyPath) const override;
  std::optional<std::vector<std::string>> subKeyNames(std::string_view keyPath) const override;
  std::optional<RegistryValue> value(std::string_view keyPath,
                                     std::string_view name) const override;

 private:
  struct Key {
    std::vector<std::string> subKeys;
    std::vector<std::pair<std::string, RegistryValue>> values;
  };

  // The folded form of a key path that finds its key.
  static std::string lookupName(std::string_view keyPath);
  const Key* find(std::string_view keyPath) const;

  std::vector<Key> m_keys;  // the root first
  std::unordered_map<std::string, std::size_t> m_index;
};

}  // namespace lettora::platform
