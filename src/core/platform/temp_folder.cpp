// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/temp_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "error.h"

namespace lettora::platform {
namespace {

// A new folder of mode 0700 named by `pattern`, whose last six characters are "XXXXXX".
std::filesystem::path makeFolder(std::string pattern) {
  // mkdtemp writes the chosen name over the X characters in place, so `pattern` is the real path
  // afterwards.
  if (!mkdtemp(pattern.data())) {
    throw Error("Cannot create the temporary folder " + pattern + ": " + std::strerror(errno));
  }
  return pattern;
}

// Falls back to /tmp when the library reports an error, such as a configured folder that does not
// exist.
std::filesystem::path userTempFolder() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  return error ? std::filesystem::path("/tmp") : base;
}

// Ties the folder's life to one object; a copy would remove the folder a second time, under the
// other's feet.
class PrivateFolder {
 public:
  PrivateFolder() : m_path(makeFolder((userTempFolder() / "lettora-XXXXXX").string())) {}
  ~PrivateFolder() {
    // Errors are dropped here because an exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace

const std::filesystem::path& privateTempFolder() {
  // Built by the first call, even when several threads arrive together; if the constructor throws,
  // the next call tries again. Its destructor runs at a normal exit.
  static const PrivateFolder folder;
  return folder.path();
}

std::filesystem::path createPrivateTempFile() {
  // Atomic, so that threads calling at once draw different numbers.
  static std::atomic<unsigned long> counter{0};
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const auto path = privateTempFolder() / ("Ltr" + std::to_string(++counter) + ".tmp");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    // Only a taken name is worth another number; other errors would most likely just repeat.
    if (errno != EEXIST) {
      throw Error("Cannot create the temporary file " + path.string() + ": " +
                  std::strerror(errno));
    }
  }
  throw Error("Cannot create a temporary file in " + privateTempFolder().string());
}

// Asking for the private folder creates it first if need be. Lying inside it, this folder also
// goes when that one is removed.
PrivateSubfolder::PrivateSubfolder()
    : m_path(makeFolder((privateTempFolder() / "win-XXXXXX").string())) {}

PrivateSubfolder::~PrivateSubfolder() {
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

}  // namespace lettora::platform
