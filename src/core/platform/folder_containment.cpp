// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_containment.h"

#include <sys/stat.h>

#include <system_error>

namespace lettora::platform {

// Climbs from the resolved path towards the root until a directory has the device and inode
// numbers of the wanted folder.
bool isWithinFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  struct stat wanted {};
  if (::stat(folder.c_str(), &wanted) != 0) return false;
  std::error_code error;
  std::filesystem::path candidate = std::filesystem::weakly_canonical(path, error);
  if (error) candidate = std::filesystem::absolute(path, error).lexically_normal();
  for (;;) {
    struct stat info {};
    // A failed stat only means going on to the parent, so missing last components do no harm.
    if (::stat(candidate.c_str(), &info) == 0 && info.st_dev == wanted.st_dev &&
        info.st_ino == wanted.st_ino) {
      return true;
    }
    const std::filesystem::path parent = candidate.parent_path();
    // The root is its own parent, which ends the climb.
    if (parent.empty() || parent == candidate) return false;
    candidate = parent;
  }
}

}  // namespace lettora::platform
