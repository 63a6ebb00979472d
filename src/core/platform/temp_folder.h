// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace lettora::platform {

// The folder of this process for attachment files: created on first use below the user's
// temporary folder with mkdtemp (mode 0700), removed with its content when the process ends.
const std::filesystem::path& privateTempFolder();

// A new empty file in the private folder, created exclusively (mode 0600). Throws
// lettora::Error when the file cannot be created.
std::filesystem::path createPrivateTempFile();

// A folder of its own inside the private folder (mode 0700), removed with its content when the
// object goes: the files one message window writes.
class PrivateSubfolder {
 public:
  // Throws lettora::Error when the folder cannot be created.
  PrivateSubfolder();
  ~PrivateSubfolder();
  PrivateSubfolder(const PrivateSubfolder&) = delete;
  PrivateSubfolder& operator=(const PrivateSubfolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace lettora::platform
