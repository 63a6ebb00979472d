// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/message_part.h"

#include <fstream>
#include <iterator>

#include "error.h"
#include "mime/encoded_words.h"
#include "mime/header_params.h"
#include "platform/temp_folder.h"
#include "platform/whole_file_writer.h"

namespace lettora::mime {

void MessagePart::setContentType(BytesView value) {
  Bytes remaining(value);
  if (!remaining.empty()) {
    auto charset = replaceHeaderParameter(remaining, "charset", {}, HeaderQuoting::Mime);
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
  if (m_storedPathName.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(m_storedPathName, ignored);
}

const std::filesystem::path& AttachmentFile::prepareTempFile() {
  m_storedPathName = platform::createPrivateTempFile();
  return m_storedPathName;
}

void AttachmentFile::saveToFile(const std::filesystem::path& target) const {
  std::ifstream in;
  if (hasContent()) in.open(m_storedPathName, std::ios::binary);
  if (!in.is_open()) throw Error("Error saving attachment.");
  platform::writeWholeFile(target, [&](std::ostream& out) {
    // Inserting an empty buffer would count as a failure.
    if (in.peek() != std::ifstream::traits_type::eof()) out << in.rdbuf();
  });
}

Bytes AttachmentFile::content() const {
  if (!hasContent()) return {};
  std::ifstream in(m_storedPathName, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace lettora::mime
