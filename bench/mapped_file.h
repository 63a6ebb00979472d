// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "text/bytes.h"

namespace lettora::bench {

// A whole file mapped read-only into memory for the life of the object: the plain scans the
// benchmarks compare with read straight from the page cache without copying. The file must
// stay unchanged while it is mapped (the stores themselves are read, never mapped).
class MappedFile {
 public:
  // Throws FileError when the file cannot be opened, is no regular file, or cannot be
  // mapped.
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  BytesView bytes() const { return {m_data, m_size}; }
  // Tells the system the bytes are read once from front to back.
  void adviseSequential() const;

 private:
  const char* m_data = nullptr;
  std::size_t m_size = 0;
};

}  // namespace lettora::bench
