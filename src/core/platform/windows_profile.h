// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry_view.h"
#include "platform/windows_paths.h"

namespace lettora::platform {

// One Windows account whose mail stores are looked for: its per-user registry keys, its profile
// folder and the drives its paths name. Paths the account's settings hold are Windows paths;
// resolve() finds them here.
class WindowsProfile {
 public:
  // The account of a Wine prefix: user.reg holds its keys, system.reg the machine's, the
  // profile folder is ProfileImagePath of its ProfileList entry (else drive_c/users/$USER, else
  // the only account folder there), the drives are the prefix's dosdevices. Nothing when the
  // prefix has no user.reg. Throws RegistryError for a registry file that cannot be read.
  static std::optional<WindowsProfile> ofWinePrefix(const std::filesystem::path& prefix);
  // A profile folder of a Windows installation, such as an old disk's Users/name: its
  // NTUSER.DAT when there (an empty registry otherwise), and C: is the volume that holds the
  // folder. Throws RegistryError for an NTUSER.DAT that cannot be read.
  static WindowsProfile ofProfileFolder(const std::filesystem::path& folder);

  // The prefix or profile folder, as the user named it.
  const std::string& label() const { return m_label; }
  const RegistryView& user() const { return *m_user; }
  // The profile folder as a Windows path, without trailing separator.
  const std::string& profileFolder() const { return m_profileFolder; }

  // The text with its first "%UserProfile%" (any letter case) replaced by the profile folder;
  // no other variable is expanded.
  std::string withProfileFolder(std::string_view windowsPath) const;
  // Where a Windows path of this account is here; nothing when it names an unknown drive or
  // has none.
  std::optional<std::filesystem::path> resolve(std::string_view windowsPath) const;

  // The roaming ("AppData") and the local ("Local AppData") application-data folders as
  // Windows paths with a trailing "\": the account's shell folder setting when it names an
  // existing folder, else the first existing one of the usual places in the profile folder.
  std::string roamingAppData() const;
  std::string localAppData() const;

 private:
  WindowsProfile(std::string label, std::unique_ptr<RegistryView> user, DriveMap drives,
                 std::string profileFolder);
  std::string appDataFolder(std::string_view shellFolder,
                            std::initializer_list<std::string_view> usualPlaces) const;

  std::string m_label;
  std::unique_ptr<RegistryView> m_user;
  DriveMap m_drives;
  std::string m_profileFolder;
};

}  // namespace lettora::platform
