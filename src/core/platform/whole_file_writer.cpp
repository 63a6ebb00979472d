// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/whole_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <streambuf>
#include <string>
#include <vector>

#include "error.h"

namespace lettora::platform {
namespace {

// A descriptor closed with the object unless it was closed before.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return m_fd; }
  // Closes now; false (errno set) when the system reports that data were lost.
  bool close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

// A stream buffer that writes to a descriptor and keeps the first error.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : m_fd(fd), m_buffer(64 * 1024) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
  }

  int error() const { return m_error; }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* data, std::streamsize count) override {
    // An empty piece may come with no data at all.
    if (count <= 0) return 0;
    if (count <= epptr() - pptr()) {
      std::memcpy(pptr(), data, static_cast<std::size_t>(count));
      pbump(static_cast<int>(count));
      return count;
    }
    if (!drain() || !writeAll(data, static_cast<std::size_t>(count))) return 0;
    return count;
  }

  int sync() override { return drain() ? 0 : -1; }

 private:
  bool drain() {
    const bool written = writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return written;
  }

  bool writeAll(const char* data, std::size_t size) {
    while (m_error == 0 && size > 0) {
      const ssize_t written = ::write(m_fd, data, size);
      if (written < 0) {
        if (errno != EINTR) m_error = errno;
        continue;
      }
      data += written;
      size -= static_cast<std::size_t>(written);
    }
    return m_error == 0;
  }

  int m_fd;
  std::vector<char> m_buffer;
  int m_error = 0;
};

[[noreturn]] void fail(const std::filesystem::path& target, const std::string& reason) {
  throw Error("Cannot write file \"" + target.string() + "\": " + reason + ".");
}

[[noreturn]] void failWithErrno(const std::filesystem::path& target, int error) {
  fail(target, std::strerror(error));
}

// What is at the target may be replaced: nothing, a regular file or a link (the link itself,
// never what it points to).
void requireReplaceable(int folder, const std::string& name, const std::filesystem::path& target,
                        bool replaceExisting) {
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) failWithErrno(target, errno);
    return;
  }
  if (!replaceExisting) failWithErrno(target, EEXIST);
  if (S_ISDIR(info.st_mode)) failWithErrno(target, EISDIR);
  if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) fail(target, "Not a regular file");
}

// A new file in `folder` with a name of its own, created exclusively (a name that exists, a
// link among them, is never opened).
Descriptor createTemporary(int folder, std::string& name, const std::filesystem::path& target) {
  static std::atomic<unsigned long> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = ".lettora-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".part";
    const int fd = ::openat(folder, name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return Descriptor(fd);
    if (errno != EEXIST) failWithErrno(target, errno);
  }
  failWithErrno(target, EEXIST);
}

// Gives the complete temporary file the target's name; without `replaceExisting` only while
// nothing has that name, checked by the system in the same step.
void moveIntoPlace(int folder, const std::string& temporaryName, const std::string& name,
                   const std::filesystem::path& target, bool replaceExisting) {
  if (replaceExisting) {
    if (::renameat(folder, temporaryName.c_str(), folder, name.c_str()) != 0) {
      failWithErrno(target, errno);
    }
    return;
  }
  if (::renameat2(folder, temporaryName.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) {
    return;
  }
  // File systems without that kind of rename: a new link fails the same way when the name is
  // taken; the temporary name is removed afterwards.
  if (errno != EINVAL && errno != ENOSYS) failWithErrno(target, errno);
  if (::linkat(folder, temporaryName.c_str(), folder, name.c_str(), 0) != 0) {
    failWithErrno(target, errno);
  }
  ::unlinkat(folder, temporaryName.c_str(), 0);
}

}  // namespace

void writeWholeFile(const std::filesystem::path& target,
                    const std::function<void(std::ostream&)>& produce,
                    const WholeFileOptions& options) {
  const std::string& whole = target.native();
  // A zero byte would cut the name short: another file would be written.
  if (whole.find('\0') != std::string::npos) failWithErrno(target, EINVAL);
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") failWithErrno(target, EISDIR);
  const std::filesystem::path parent = target.has_parent_path() ? target.parent_path() : ".";

  // One folder for the check, the temporary file and the rename, even if the path is changed
  // meanwhile.
  const Descriptor folder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) failWithErrno(target, errno);
  requireReplaceable(folder.get(), name, target, options.replaceExisting);

  std::string temporaryName;
  Descriptor file = createTemporary(folder.get(), temporaryName, target);
  struct RemoveUnlessRenamed {
    int folder;
    const std::string& name;
    bool renamed = false;
    ~RemoveUnlessRenamed() {
      if (!renamed) ::unlinkat(folder, name.c_str(), 0);
    }
  } temporary{folder.get(), temporaryName};

  DescriptorBuffer buffer(file.get());
  std::ostream out(&buffer);
  produce(out);
  out.flush();
  if (buffer.error() != 0) failWithErrno(target, buffer.error());
  if (!out) failWithErrno(target, EIO);
  if (options.modified) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(*options.modified), 0}};
    if (::futimens(file.get(), times) != 0) failWithErrno(target, errno);
  }
  if (!file.close()) failWithErrno(target, errno);
  moveIntoPlace(folder.get(), temporaryName, name, target, options.replaceExisting);
  temporary.renamed = true;
}

}  // namespace lettora::platform
