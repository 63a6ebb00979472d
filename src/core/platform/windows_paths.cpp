// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows_paths.h"

#include <sys/stat.h>

#include <string>
#include <system_error>

#include "text/case_fold.h"
#include "text/strings.h"

namespace lettora::platform {
namespace {

namespace fs = std::filesystem;

// ASCII letters only, whatever the locale.
bool isDriveLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The entry of `folder` named like `name` ignoring case; the exact name wins.
std::optional<fs::path> entryIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  if (fs::exists(folder / name, error)) return folder / name;
  // A folder that is missing or cannot be read sets `error` and ends the search as if nothing
  // matched.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (text::compareIgnoreCase(entry, name) == 0) return it->path();
  }
  return std::nullopt;
}

}  // namespace

// Follows the path part by part, taking the spelling found on disk. From the first part that is
// not found, the search stops and names are appended as written: with only "users" present,
// "Users\Ann\a.txt" gives base/users/Ann/a.txt. The result therefore need not exist.
fs::path resolveIgnoringCase(const fs::path& base, std::string_view relative) {
  fs::path current = base;
  bool matching = true;
  while (!relative.empty()) {
    const std::size_t end = relative.find_first_of("\\/");
    const std::string part(relative.substr(0, end));
    // Adding 1 to npos would wrap to 0, and the loop would never end.
    relative.remove_prefix(end == std::string_view::npos ? relative.size() : end + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      std::error_code error;
      // Links are resolved first, so that ".." leads to the parent of the folder a link points to,
      // not of the link.
      const fs::path real = fs::weakly_canonical(current, error);
      current = (error ? current : real).parent_path();
      continue;
    }
    std::optional<fs::path> found = matching ? entryIgnoringCase(current, part) : std::nullopt;
    matching = found.has_value();
    current = found ? *found : current / part;
  }
  return current;
}

// Climbs from the resolved path while the parent has the same device number; the last folder
// reached is the top of that file system. A path that cannot be looked at gives its root path.
fs::path volumeRoot(const fs::path& path) {
  std::error_code error;
  fs::path current = fs::weakly_canonical(path, error);
  if (error) current = fs::absolute(path);
  struct stat below {};
  if (::stat(current.c_str(), &below) != 0) return current.root_path();
  while (current.has_relative_path()) {
    const fs::path parent = current.parent_path();
    struct stat above {};
    if (::stat(parent.c_str(), &above) != 0 || above.st_dev != below.st_dev) break;
    current = parent;
  }
  return current;
}

// "C:", "C:\a" and "C:/a" pass; "C:a", which is relative to a drive's current folder, and
// "\\server\share" do not.
bool isAbsoluteWindowsPath(std::string_view path) {
  return path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':' &&
         (path.size() == 2 || path[2] == '\\' || path[2] == '/');
}

DriveMap DriveMap::ofWinePrefix(const fs::path& prefix) {
  DriveMap drives;
  std::error_code error;
  for (fs::directory_iterator it(prefix / "dosdevices", error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Takes names such as "c:" only; an entry "c::" has three characters and is passed over.
    if (name.size() == 2 && isDriveLetter(name[0]) && name[1] == ':') drives.add(name[0], it->path());
  }
  // With no usable drive entry, C: is assumed at the prefix's drive_c.
  if (drives.m_roots.empty()) drives.add('c', prefix / "drive_c");
  return drives;
}

// Stores the root with links resolved, or as given when that fails. The lower-case letter is the
// key, so adding "C" replaces "c".
void DriveMap::add(char letter, const fs::path& root) {
  std::error_code error;
  const fs::path real = fs::canonical(root, error);
  m_roots[text::lowerAscii(letter)] = error ? root : real;
}

std::optional<fs::path> DriveMap::resolve(std::string_view windowsPath) const {
  if (!isAbsoluteWindowsPath(windowsPath)) return std::nullopt;
  const auto root = m_roots.find(text::lowerAscii(windowsPath[0]));
  if (root == m_roots.end()) return std::nullopt;
  // Dropping "C:" leaves a leading separator, whose empty part is skipped; a bare "C:" gives the
  // drive's root itself.
  return resolveIgnoringCase(root->second, windowsPath.substr(2));
}

}  // namespace lettora::platform
