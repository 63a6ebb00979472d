// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>

#include "platform/registry_view.h"

namespace lettora::platform {

// A Windows registry hive file (such as a profile's NTUSER.DAT), opened read-only with
// libhivex; its root key is the view's root.
class HiveRegistry final : public RegistryView {
 public:
  // Throws RegistryError when the file cannot be opened or is no hive.
  explicit HiveRegistry(const std::filesystem::path& file);
  ~HiveRegistry() override;

  bool hasKey(std::string_view keyPath) const override;
  std::optional<std::vector<std::string>> subKeyNames(std::string_view keyPath) const override;
  std::optional<RegistryValue> value(std::string_view keyPath,
                                     std::string_view name) const override;

 private:
  struct Hive;
  // The node of `keyPath`, 0 when there is none.
  std::size_t node(std::string_view keyPath) const;

  std::unique_ptr<Hive> m_hive;
};

}  // namespace lettora::platform
