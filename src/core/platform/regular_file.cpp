// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "error.h"

namespace lettora::platform {
namespace {

[[noreturn]] void failToOpen(const std::filesystem::path& path, int error) {
  throw FileError("Cannot open file \"" + path.string() + "\": " + std::strerror(error) + ".");
}

void requireRegular(const std::filesystem::path& path, const struct stat& info) {
  if (S_ISREG(info.st_mode)) return;
  const std::string what = S_ISDIR(info.st_mode) ? "is a directory." : "is not a regular file.";
  throw FileError("\"" + path.string() + "\" " + what);
}

}  // namespace

void requireRegularFile(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) failToOpen(path, errno);
  requireRegular(path, info);
}

ReadableFile::ReadableFile(const std::filesystem::path& path) {
  // Looked at before opening: opening a device can have effects of its own.
  requireRegularFile(path);
  // Without blocking, and checked again on what was opened: the path may have been replaced by
  // a FIFO in between.
  m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (m_fd < 0) failToOpen(path, errno);
  struct stat info {};
  try {
    if (::fstat(m_fd, &info) != 0) failToOpen(path, errno);
    requireRegular(path, info);
  } catch (...) {
    ::close(m_fd);
    throw;
  }
  ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
  m_size = static_cast<std::uint64_t>(info.st_size);
  m_device = static_cast<std::uint64_t>(info.st_dev);
  m_inode = static_cast<std::uint64_t>(info.st_ino);
}

ReadableFile::~ReadableFile() {
  ::close(m_fd);
}

}  // namespace lettora::platform
