// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace lettora::platform {

namespace fs = std::filesystem;

fs::path homeFolder() {
  // A variable that is set but empty counts as unset; otherwise the paths built on it would become
  // relative.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // Null when the user has no entry, in which case the root folder is the last resort.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

fs::path winePrefix() {
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
  return homeFolder() / ".wine";
}

std::vector<fs::path> thunderbirdDataFolders() {
  const fs::path home = homeFolder();
  return {home / ".thunderbird", home / ".var/app/org.mozilla.Thunderbird/.thunderbird",
          home / "snap/thunderbird/common/.thunderbird"};
}

}  // namespace lettora::platform
