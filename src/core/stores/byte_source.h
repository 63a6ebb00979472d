// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "error.h"
#include "platform/regular_file.h"
#include "text/bytes.h"

namespace lettora::stores {

using lettora::FileError;

// Random read access to the bytes of a store, from a file or from memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The name used in error messages (the file's path).
  virtual const std::string& name() const = 0;
  virtual std::uint64_t size() const = 0;
  // Copies up to `count` bytes from `offset` into `out` and returns how many there were: fewer
  // at the end of the data, 0 at or past it. Throws FileError when the medium fails.
  virtual std::size_t readAt(std::uint64_t offset, char* out, std::size_t count) const = 0;

  // Up to `count` bytes from `offset`, never more than the source holds.
  Bytes read(std::uint64_t offset, std::uint64_t count) const;
  // Whether the `count` bytes from `offset` all lie inside the source.
  bool contains(std::uint64_t offset, std::uint64_t count) const {
    return offset <= size() && count <= size() - offset;
  }
  // Fills `out` completely or returns false.
  bool readExact(std::uint64_t offset, char* out, std::size_t count) const;
  // Fills `out` completely or throws FileError (the data ends too early).
  void readRequired(std::uint64_t offset, char* out, std::size_t count) const;
};

// Which file a path named when it was opened: a file replaced under the same name (a mailbox
// that its mail program has compacted) is another file.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// A file opened for reading; it stays open for the life of the object. Other programs may go on
// reading and writing it.
class FileSource : public ByteSource {
 public:
  // Throws FileError when the file cannot be opened or is not a regular file.
  explicit FileSource(const std::filesystem::path& path);

  const std::string& name() const override { return m_name; }
  std::uint64_t size() const override { return m_file.size(); }
  std::size_t readAt(std::uint64_t offset, char* out, std::size_t count) const override;
  const FileIdentity& identity() const { return m_identity; }
  // The size the file has now; size() when it cannot be told.
  std::uint64_t currentSize() const;

 private:
  std::string m_name;
  platform::ReadableFile m_file;
  FileIdentity m_identity;
};

// The whole content of a file as it is when read. Read, not mapped: a file that is cut short
// or replaced meanwhile gives what could be read instead of ending the program. Throws
// FileError when it cannot be opened or read.
Bytes readWholeFile(const std::filesystem::path& path);

// Bytes held in memory, named like a file.
class MemorySource : public ByteSource {
 public:
  MemorySource(Bytes bytes, std::string name)
      : m_bytes(std::move(bytes)), m_name(std::move(name)) {}

  const std::string& name() const override { return m_name; }
  std::uint64_t size() const override { return m_bytes.size(); }
  std::size_t readAt(std::uint64_t offset, char* out, std::size_t count) const override;

 private:
  Bytes m_bytes;
  std::string m_name;
};

// A stretch of another source, seen as a source of its own that begins at offset 0: one
// thread's run of a mailbox.
class SliceSource : public ByteSource {
 public:
  SliceSource(const ByteSource& source, std::uint64_t offset, std::uint64_t size)
      : m_source(source), m_offset(offset), m_size(size) {}

  const std::string& name() const override { return m_source.name(); }
  std::uint64_t size() const override { return m_size; }
  std::size_t readAt(std::uint64_t offset, char* out, std::size_t count) const override;

 private:
  const ByteSource& m_source;
  std::uint64_t m_offset;
  std::uint64_t m_size;
};

// Serves the small reads of a walk over another source from a window read in one go, so that
// indexing a store costs few system calls. Reads larger than the window go straight through.
// The window is guarded: a store window's worker and its UI thread may read one store at once.
class ReadAheadSource : public ByteSource {
 public:
  static constexpr std::size_t kWindowSize = 64 * 1024;

  explicit ReadAheadSource(const ByteSource& source) : m_source(source) {}

  const std::string& name() const override { return m_source.name(); }
  std::uint64_t size() const override { return m_source.size(); }
  std::size_t readAt(std::uint64_t offset, char* out, std::size_t count) const override;

 private:
  const ByteSource& m_source;
  mutable std::mutex m_mutex;
  mutable Bytes m_window;
  mutable std::uint64_t m_windowStart = 0;
};

}  // namespace lettora::stores
