// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>

namespace lettora::platform {

// Throws FileError unless `path` names a regular file (a link to one counts): "\"%s\" is a
// directory.", "\"%s\" is not a regular file." (a FIFO, a device, a socket), or the system's
// reason when the path cannot be looked at. Opens nothing.
void requireRegularFile(const std::filesystem::path& path);

// A regular file opened for reading, closed with the object. Every store and message file is
// read through it: a FIFO or a device given as a store, or planted in an EML folder, is refused
// before it is opened, so that nothing blocks on it or reads endless bytes from it.
class ReadableFile {
 public:
  // Throws FileError as requireRegularFile does, or "Cannot open file \"%s\": %s.".
  explicit ReadableFile(const std::filesystem::path& path);
  ~ReadableFile();
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;

  int descriptor() const { return m_fd; }
  // The size the file had when it was opened.
  std::uint64_t size() const { return m_size; }
  // Which file was opened: a file put in its place later has another identity.
  std::uint64_t device() const { return m_device; }
  std::uint64_t inode() const { return m_inode; }

 private:
  int m_fd = -1;
  std::uint64_t m_size = 0;
  std::uint64_t m_device = 0;
  std::uint64_t m_inode = 0;
};

}  // namespace lettora::platform
