// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapped_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/regular_file.h"
#include "stores/byte_source.h"

namespace lettora::bench {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, int error) {
  throw stores::FileError("Cannot open file \"" + path.string() + "\": " + std::strerror(error) + ".");
}

}  // namespace

MappedFile::MappedFile(const std::filesystem::path& path) {
  // The descriptor is closed when mapping is done; the mapping outlives it.
  const platform::ReadableFile file(path);
  m_size = static_cast<std::size_t>(file.size());
  if (m_size == 0) return;  // nothing to map; an empty view
  void* data = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, file.descriptor(), 0);
  if (data == MAP_FAILED) fail(path, errno);
  m_data = static_cast<const char*>(data);
}

MappedFile::~MappedFile() {
  if (m_data != nullptr) ::munmap(const_cast<char*>(m_data), m_size);
}

void MappedFile::adviseSequential() const {
  if (m_data != nullptr) ::madvise(const_cast<char*>(m_data), m_size, MADV_SEQUENTIAL);
}

}  // namespace lettora::bench
