// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hive_registry.h"

#include <hivex.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace lettora::platform {
namespace {

// Reads keys and values from a registry hive file through the hivex library. The constructor opens
// the hive, and its handle serves every lookup until destruction. Each query first walks the key
// path with node(), where 0 means that the key was not found, then copies what hivex returns into
// the caller's types. Buffers that hivex allocates with malloc are held by Malloced, so they are
// freed on every way out.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Malloced = std::unique_ptr<T, FreeDeleter>;

}  // namespace

struct HiveRegistry::Hive {
  hive_h* handle = nullptr;
  // The test matters when opening failed: the constructor then throws, and this still runs for the
  // member already built.
  ~Hive() {
    if (handle) hivex_close(handle);
  }
};

HiveRegistry::HiveRegistry(const std::filesystem::path& file) : m_hive(std::make_unique<Hive>()) {
  m_hive->handle = hivex_open(file.c_str(), 0);
  if (!m_hive->handle) {
    throw RegistryError("Cannot read the registry hive " + file.string() + ": " +
                        std::strerror(errno));
  }
}

HiveRegistry::~HiveRegistry() = default;

std::size_t HiveRegistry::node(std::string_view keyPath) const {
  hive_node_h current = hivex_root(m_hive->handle);
  for (const std::string_view part : keyPathParts(keyPath)) {
    // Once a part is missing, the walk stops and the 0 is returned, so no child is looked up under
    // an invalid node.
    if (!current) break;
    current = hivex_node_get_child(m_hive->handle, current, std::string(part).c_str());
  }
  return current;
}

bool HiveRegistry::hasKey(std::string_view keyPath) const { return node(keyPath) != 0; }

std::optional<std::vector<std::string>> HiveRegistry::subKeyNames(
    std::string_view keyPath) const {
  const hive_node_h key = node(keyPath);
  if (!key) return std::nullopt;
  std::vector<std::string> names;
  const Malloced<hive_node_h> children(hivex_node_children(m_hive->handle, key));
  // The array ends with a zero node. A null array, from a failed call, gives an empty list rather
  // than nullopt, which stands for a missing key.
  for (const hive_node_h* child = children.get(); child && *child; ++child) {
    const Malloced<char> name(hivex_node_name(m_hive->handle, *child));
    if (name) names.emplace_back(name.get());
  }
  return names;
}

std::optional<RegistryValue> HiveRegistry::value(std::string_view keyPath,
                                                 std::string_view name) const {
  hive_h* h = m_hive->handle;
  const hive_node_h key = node(keyPath);
  if (!key) return std::nullopt;
  const hive_value_h stored = hivex_node_get_value(h, key, std::string(name).c_str());
  if (!stored) return std::nullopt;
  hive_type type{};
  std::size_t length = 0;
  if (hivex_value_type(h, stored, &type, &length) != 0) return std::nullopt;
  RegistryValue value;
  value.type = static_cast<RegistryValueType>(type);
  if (value.isString()) {
    const Malloced<char> text(hivex_value_string(h, stored));
    if (text) value.text = text.get();
  } else if (type == hive_t_REG_DWORD || type == hive_t_REG_DWORD_BIG_ENDIAN) {
    value.number = static_cast<std::uint32_t>(hivex_value_dword(h, stored));
  } else if (type == hive_t_REG_QWORD) {
    value.number = static_cast<std::uint64_t>(hivex_value_qword(h, stored));
  } else {
    std::size_t size = 0;
    // The size is passed on to assign because raw data may contain zero bytes.
    const Malloced<char> bytes(hivex_value_value(h, stored, &type, &size));
    if (bytes) value.data.assign(bytes.get(), size);
  }
  return value;
}

}  // namespace lettora::platform
