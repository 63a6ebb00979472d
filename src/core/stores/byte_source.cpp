// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/byte_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lettora::stores {

// Reads bytes at any offset from a file, from memory or from another source. The helpers of
// ByteSource check ranges against size() and leave the copying to readAt(), which each kind of
// source supplies. A slice shifts offsets into its underlying source, and the read-ahead source
// answers small reads from a buffered window under a lock.
Bytes ByteSource::read(std::uint64_t offset, std::uint64_t count) const {
  if (offset >= size()) return {};
  Bytes result(static_cast<std::size_t>(std::min(count, size() - offset)), '\0');
  // A file cut short since size() was taken delivers less; without this the result would end in
  // zero bytes.
  result.resize(readAt(offset, result.data(), result.size()));
  return result;
}

bool ByteSource::readExact(std::uint64_t offset, char* out, std::size_t count) const {
  return contains(offset, count) && readAt(offset, out, count) == count;
}

void ByteSource::readRequired(std::uint64_t offset, char* out, std::size_t count) const {
  if (!readExact(offset, out, count))
    throw FileError("Cannot read file \"" + name() + "\": it ends before the expected data.");
}

namespace {

std::string systemMessage(int error) {
  return std::strerror(error);
}

}  // namespace

FileSource::FileSource(const std::filesystem::path& path)
    : m_name(path.string()), m_file(path), m_identity{m_file.device(), m_file.inode()} {}

std::uint64_t FileSource::currentSize() const {
  struct stat info {};
  if (::fstat(m_file.descriptor(), &info) != 0) return size();
  return static_cast<std::uint64_t>(info.st_size);
}

std::size_t FileSource::readAt(std::uint64_t offset, char* out, std::size_t count) const {
  std::size_t done = 0;
  while (done < count) {
    // pread leaves the descriptor's position alone, so concurrent reads do not disturb each other.
    // It may return less than asked, hence the loop.
    const ssize_t got =
        ::pread(m_file.descriptor(), out + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileError("Cannot read file \"" + m_name + "\": " + systemMessage(errno) + ".");
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

Bytes readWholeFile(const std::filesystem::path& path) {
  const FileSource file(path);
  return file.read(0, file.size());
}

std::size_t MemorySource::readAt(std::uint64_t offset, char* out, std::size_t count) const {
  if (offset >= m_bytes.size()) return 0;
  const std::size_t n =
      static_cast<std::size_t>(std::min<std::uint64_t>(count, m_bytes.size() - offset));
  std::memcpy(out, m_bytes.data() + offset, n);
  return n;
}

std::size_t ReadAheadSource::readAt(std::uint64_t offset, char* out, std::size_t count) const {
  const std::lock_guard lock(m_mutex);
  if (count > kWindowSize) return m_source.readAt(offset, out, count);
  // Differences are compared instead of sums, which could overflow. With a full window from 1000,
  // 100 bytes at 66500 find only 36 left, so the window is refilled from 66500.
  const bool inWindow = offset >= m_windowStart && offset - m_windowStart <= m_window.size() &&
                        count <= m_window.size() - (offset - m_windowStart);
  if (!inWindow) {
    m_window.resize(kWindowSize);
    m_window.resize(m_source.readAt(offset, m_window.data(), kWindowSize));
    m_windowStart = offset;
  }
  const std::uint64_t skip = offset - m_windowStart;
  // After a refill this is less than count only where the source had no more to give.
  const std::size_t n =
      static_cast<std::size_t>(std::min<std::uint64_t>(count, m_window.size() - skip));
  std::memcpy(out, m_window.data() + skip, n);
  return n;
}

std::size_t SliceSource::readAt(std::uint64_t offset, char* out, std::size_t count) const {
  if (offset >= m_size) return 0;
  // Cut at the slice's end, so a read cannot run into the bytes that follow it in the source.
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_size - offset));
  return m_source.readAt(m_offset + offset, out, wanted);
}

}  // namespace lettora::stores
