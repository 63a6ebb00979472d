// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/registry_view.h"

namespace lettora::platform {

// Reads string values through any RegistryView and splits key paths. A missing value and an empty
// string look the same to the caller of readString; only a wrong type throws.
std::string readString(const RegistryView& view, std::string_view keyPath,
                       std::string_view name) {
  const std::optional<RegistryValue> value = view.value(keyPath, name);
  if (!value) return {};
  if (!value->isString()) {
    throw RegistryError("The registry value \"" + std::string(name) + "\" of " +
                        std::string(keyPath) + " is not a string.");
  }
  return value->text;
}

// The parts point into the caller's characters, which must outlive them. "\Software\\Foo" gives
// "Software" and "Foo"; the empty path gives no parts, which stands for the root.
std::vector<std::string_view> keyPathParts(std::string_view keyPath) {
  std::vector<std::string_view> parts;
  while (!keyPath.empty()) {
    const std::size_t end = keyPath.find('\\');
    const std::string_view part = keyPath.substr(0, end);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) break;
    keyPath.remove_prefix(end + 1);
  }
  return parts;
}

}  // namespace lettora::platform
