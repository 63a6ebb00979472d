// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

namespace lettora::platform {

// `relative` ("\"- or "/"-separated) below `base`, one component at a time: each component
// takes the name of an existing entry that equals it without regard to case, since the path was
// written on a file system that ignores case. "." is skipped and ".." goes to the parent of the
// real folder reached so far. From the first component that matches nothing on, the components
// are taken as written.
std::filesystem::path resolveIgnoringCase(const std::filesystem::path& base,
                                          std::string_view relative);

// The mount point of the file system that holds `path` (an existing path).
std::filesystem::path volumeRoot(const std::filesystem::path& path);

// "X:\..." or "X:/..." (or "X:" alone): a path with a drive letter.
bool isAbsoluteWindowsPath(std::string_view path);

// Where the drive letters of one Windows installation are found on this system.
class DriveMap {
 public:
  // The drives of a Wine prefix: the entries "x:" of its dosdevices folder; when it has none,
  // C: is the prefix's drive_c.
  static DriveMap ofWinePrefix(const std::filesystem::path& prefix);

  void add(char letter, const std::filesystem::path& root);

  // The path here of an absolute Windows path, resolved below its drive's root ignoring case;
  // nothing when the path has no drive letter or the drive is unknown.
  std::optional<std::filesystem::path> resolve(std::string_view windowsPath) const;

 private:
  std::map<char, std::filesystem::path> m_roots;  // by lower-case letter
};

}  // namespace lettora::platform
