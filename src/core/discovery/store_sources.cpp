// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/store_sources.h"

#include <system_error>

#include "platform/user_folders.h"
#include "view/program_texts.h"

namespace lettora::discovery {

namespace fs = std::filesystem;

// Gathers the places where mail may be stored and derives from them the folders that may hold a
// profiles.ini. Each Windows account is tried on its own, so a registry error costs one line of
// information and the remaining sources are still gathered. Folders found directly carry a null
// profile, those inside an account a pointer to it.
StoreSources StoreSources::ofCurrentUser(const std::vector<fs::path>& profileFolders) {
  StoreSources sources;
  try {
    if (auto wine = platform::WindowsProfile::ofWinePrefix(platform::winePrefix()))
      sources.windowsProfiles.push_back(std::move(*wine));
  } catch (const platform::RegistryError& e) {
    sources.information.emplace_back(e.what());
  }
  for (const fs::path& folder : profileFolders) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
      sources.information.push_back(view::formatText(
          view::programText(view::TextId::FolderNotExists), {folder.string()}));
      continue;
    }
    try {
      sources.windowsProfiles.push_back(platform::WindowsProfile::ofProfileFolder(folder));
    } catch (const platform::RegistryError& e) {
      sources.information.emplace_back(e.what());
    }
  }
  sources.thunderbirdFolders = platform::thunderbirdDataFolders();
  return sources;
}

std::vector<ThunderbirdRoot> StoreSources::thunderbirdRoots() const {
  std::vector<ThunderbirdRoot> roots;
  for (const fs::path& folder : thunderbirdFolders) roots.push_back({folder, nullptr});
  // Must be a reference, since the root keeps the profile's address: the roots are valid only
  // while windowsProfiles stays unchanged and alive.
  for (const platform::WindowsProfile& profile : windowsProfiles) {
    if (auto folder = profile.resolve(profile.roamingAppData() + "Thunderbird"))
      roots.push_back({*folder, &profile});
  }
  return roots;
}

}  // namespace lettora::discovery
