// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/codecs/file_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "error.h"

namespace lettora::mime {
namespace {

// Gathers bytes in a buffer and writes them to an existing file, turning failed system calls into
// Error. close() must follow the last write(): it flushes and reports failures, while the
// destructor only releases the descriptor and leaves buffered bytes unwritten.
[[noreturn]] void fail(const char* what, const std::filesystem::path& path) {
  throw Error(std::string(what) + path.string() + ": " + std::strerror(errno));
}

}  // namespace

FileSink::FileSink(const std::filesystem::path& path)
    : m_path(path), m_buffer(std::make_unique_for_overwrite<char[]>(kBufferSize)) {
  m_fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (m_fd < 0) fail("Cannot open the temporary file ", m_path);
}

FileSink::~FileSink() {
  if (m_fd >= 0) ::close(m_fd);
}

void FileSink::writeOut(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(m_fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      fail("Cannot write the temporary file ", m_path);
    }
    // The system may accept only part of the data, so the loop goes on with the rest.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void FileSink::flush() {
  writeOut(m_buffer.get(), m_buffered);
  m_buffered = 0;
}

void FileSink::write(BytesView bytes) {
  if (bytes.empty()) return;
  m_size += bytes.size();
  if (m_buffered + bytes.size() > kBufferSize) {
    // Older bytes go out first, which keeps the order even when a large piece bypasses the buffer.
    flush();
    if (bytes.size() >= kBufferSize) {
      writeOut(bytes.data(), bytes.size());
      return;
    }
  }
  std::memcpy(m_buffer.get() + m_buffered, bytes.data(), bytes.size());
  m_buffered += bytes.size();
}

void FileSink::close() {
  if (m_fd < 0) return;
  flush();
  const int fd = m_fd;
  // Cleared before closing, so that the destructor does not close the descriptor again when fail()
  // throws.
  m_fd = -1;
  if (::close(fd) != 0) fail("Cannot write the temporary file ", m_path);
}

}  // namespace lettora::mime
