// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/message_part.h"

#include <fstream>
#include <vector>

#include "error.h"
#include "mime/codecs/file_sink.h"
#include "mime/encoded_words.h"
#include "mime/header_params.h"
#include "platform/temp_folder.h"
#include "platform/whole_file_writer.h"

namespace lettora::mime {
namespace {

// Keeps a part's parameters apart from its header fields and holds an attachment's decoded content
// in memory or in a temporary file. Readers need not know which: content() and saveToFile() both
// go through readContent(), which prefers the file once there is one. contentFile() turns memory
// content into a file on demand, and the destructor removes that file.
constexpr std::size_t kReadBlockSize = 64 * 1024;

}  // namespace


void MessagePart::setContentType(BytesView value) {
  Bytes remaining(value);
  if (!remaining.empty()) {
    auto charset = replaceHeaderParameter(remaining, "charset", {}, HeaderQuoting::Mime);
    // A value without a charset leaves the one set earlier in place; the name below is treated the
    // same way.
    if (!charset.oldValue.empty()) m_charSet = charset.oldValue;
    auto name = replaceHeaderParameter(charset.value, "name", {}, HeaderQuoting::Mime);
    if (!name.oldValue.empty()) m_name = name.oldValue;
    remaining = name.value;
  }
  m_headers.setValue("Content-Type", remaining);
}

void MessagePart::setContentDisposition(BytesView value) {
  Bytes remaining(value);
  if (!remaining.empty()) {
    auto fileName = replaceHeaderParameter(remaining, "filename", {}, HeaderQuoting::Mime);
    if (!fileName.oldValue.empty()) m_fileName = decodeEncodedWords(fileName.oldValue);
    remaining = fileName.value;
  }
  m_headers.setValue("Content-Disposition", remaining);
}

AttachmentFile::~AttachmentFile() {
  if (m_file.empty()) return;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove(m_file, ignored);
}

void AttachmentFile::setContent(Bytes content) {
  // Taken before the move, which may leave the content empty.
  m_size = content.size();
  m_memory = std::move(content);
  m_hasContent = true;
}

void AttachmentFile::setContentFile(std::filesystem::path file, std::uint64_t size) {
  m_file = std::move(file);
  m_size = size;
  m_hasContent = true;
}

const std::filesystem::path& AttachmentFile::contentFile() const {
  if (m_hasContent && m_file.empty()) {
    std::filesystem::path file = platform::createPrivateTempFile();
    try {
      FileSink sink(file);
      sink.write(m_memory);
      sink.close();
    } catch (...) {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
      throw;
    }
    // Set only after the file is completely written. When writing fails, the content is still
    // served from memory and a later call can try again.
    m_file = std::move(file);
  }
  return m_file;
}

void AttachmentFile::readContent(const std::function<void(BytesView)>& consume) const {
  if (!m_hasContent) return;
  if (m_file.empty()) {
    consume(m_memory);
    return;
  }
  std::ifstream in(m_file, std::ios::binary);
  if (!in) throw Error("Cannot read attachment file " + m_file.string());
  std::vector<char> buffer(kReadBlockSize);
  // The last read usually comes up short and fails, yet still delivers bytes, hence the gcount()
  // test: a 100 KiB file arrives as 64 KiB and then 36 KiB.
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    consume(BytesView(buffer.data(), static_cast<std::size_t>(in.gcount())));
  }
  // Reaching the end of the file also stops the loop; bad() singles out a real read error.
  if (in.bad()) throw Error("Cannot read attachment file " + m_file.string());
}

Bytes AttachmentFile::content() const {
  Bytes content;
  readContent([&](BytesView piece) { content.append(piece); });
  return content;
}

void AttachmentFile::saveToFile(const std::filesystem::path& target) const {
  // Checked before the writer starts, so an attachment that was only counted or skipped does not
  // replace the target with an empty file.
  if (!m_hasContent) throw Error("Error saving attachment.");
  platform::writeWholeFile(target, [&](std::ostream& out) {
    readContent([&](BytesView piece) {
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
  });
}

}  // namespace lettora::mime
