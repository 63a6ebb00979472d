// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "mime/codecs/byte_sink.h"

namespace lettora::mime {

// Writes into a new, empty file (the private temporary file of an attachment; not truncated
// again: on ext4 truncating a new file makes its later deletion wait for a flush), through a
// buffer so that many small decoded lines make few system calls.
class FileSink final : public ByteSink {
 public:
  // Throws lettora::Error when the file cannot be opened.
  explicit FileSink(const std::filesystem::path& path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  // Throws lettora::Error when writing fails.
  void write(BytesView bytes) override;
  // Writes what is buffered and closes the file; throws lettora::Error when that fails.
  void close();

  std::uint64_t size() const { return m_size; }

 private:
  void writeOut(const char* data, std::size_t size);
  void flush();

  static constexpr std::size_t kBufferSize = 64 * 1024;

  std::filesystem::path m_path;
  int m_fd = -1;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_buffered = 0;
  std::uint64_t m_size = 0;
};

}  // namespace lettora::mime
