// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "text/bytes.h"

namespace lettora::stores {

// A whole file mapped read-only into memory for the life of the object, so that a scan over a
// mailbox of many gigabytes reads straight from the page cache without copying. Offsets are
// 64-bit. The file must stay unchanged while it is mapped.
class MappedFile {
 public:
  // Throws FileError when the file cannot be opened, is a folder, or cannot be mapped.
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  BytesView bytes() const { return {m_data, m_size}; }
  // Tells the system the bytes are read once from front to back.
  void adviseSequential() const;
  // Gives the pages before `offset` back: a scan that is past them keeps the memory of its
  // process small however large the file is. The bytes stay readable; they are read from the
  // page cache or the file again when touched.
  void release(std::size_t offset) const;

 private:
  const char* m_data = nullptr;
  std::size_t m_size = 0;
};

}  // namespace lettora::stores
