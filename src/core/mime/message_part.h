// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mime/header_list.h"
#include "mime/text_lines.h"
#include "text/bytes.h"

namespace lettora::mime {

enum class PartType { Text, Attachment };

// One part of a message: its own content fields in headers(), every other field of its
// header block in extraHeaders().
class MessagePart {
 public:
  virtual ~MessagePart() = default;
  MessagePart(const MessagePart&) = delete;
  MessagePart& operator=(const MessagePart&) = delete;

  virtual PartType partType() const = 0;

  HeaderList& headers() { return m_headers; }
  const HeaderList& headers() const { return m_headers; }
  HeaderList& extraHeaders() { return m_extraHeaders; }
  const HeaderList& extraHeaders() const { return m_extraHeaders; }

  // The Content-Type without its "charset" and "name" parameters; setting it moves those
  // into charSet() and name().
  Bytes contentType() const { return m_headers.value("Content-Type"); }
  void setContentType(BytesView value);
  Bytes contentTransfer() const { return m_headers.value("Content-Transfer-Encoding"); }
  void setContentTransfer(BytesView value) {
    m_headers.setValue("Content-Transfer-Encoding", value);
  }
  Bytes contentId() const { return m_headers.value("Content-ID"); }
  void setContentId(BytesView value) { m_headers.setValue("Content-ID", value); }
  Bytes contentLocation() const { return m_headers.value("Content-Location"); }
  void setContentLocation(BytesView value) { m_headers.setValue("Content-Location", value); }
  Bytes contentDescription() const { return m_headers.value("Content-Description"); }
  void setContentDescription(BytesView value) { m_headers.setValue("Content-Description", value); }
  // The Content-Disposition without its "filename" parameter; setting it moves that,
  // decoded, into fileName().
  Bytes contentDisposition() const { return m_headers.value("Content-Disposition"); }
  void setContentDisposition(BytesView value);

  const Bytes& charSet() const { return m_charSet; }
  void setCharSet(BytesView charSet) { m_charSet = Bytes(charSet); }
  const std::string& fileName() const { return m_fileName; }
  void setFileName(std::string fileName) { m_fileName = std::move(fileName); }
  const Bytes& name() const { return m_name; }
  int parentPart() const { return m_parentPart; }
  void setParentPart(int parentPart) { m_parentPart = parentPart; }

 protected:
  MessagePart() = default;

 private:
  HeaderList m_headers;
  HeaderList m_extraHeaders;
  Bytes m_charSet;
  std::string m_fileName;
  Bytes m_name;
  int m_parentPart = -1;
};

// A part read as text: its decoded lines, in one buffer (see TextLines).
class TextPart final : public MessagePart {
 public:
  PartType partType() const override { return PartType::Text; }
  TextLines& body() { return m_body; }
  const TextLines& body() const { return m_body; }

 private:
  TextLines m_body;
};

// A part whose decoded content is held in memory when it is small and otherwise in a file of the
// process's private temporary folder, deleted with the part. A file is written for content in
// memory only when a path is asked for (contentFile): making and removing one file per
// attachment would cost far more than reading a message with many small attachments. When
// attachments are only counted, no content is kept and only the decoded size is known.
class AttachmentFile final : public MessagePart {
 public:
  AttachmentFile() = default;
  ~AttachmentFile() override;

  PartType partType() const override { return PartType::Attachment; }

  bool hasContent() const { return m_hasContent; }
  std::uint64_t size() const { return m_size; }
  void setSize(std::uint64_t size) { m_size = size; }

  // The content, held in memory.
  void setContent(Bytes content);
  // The content, in a private temporary file that the part takes over.
  void setContentFile(std::filesystem::path file, std::uint64_t size);

  // The path of a file that holds the content, written into the private temporary folder first
  // when the content is in memory; empty without content. Throws lettora::Error when the file
  // cannot be written.
  const std::filesystem::path& contentFile() const;
  // Whether the content lies in a file already, so that contentFile() writes nothing.
  bool hasContentFile() const { return !m_file.empty(); }

  // Calls consume(BytesView) with the content piece by piece; nothing without content. Throws
  // lettora::Error when the file cannot be read.
  void readContent(const std::function<void(BytesView)>& consume) const;
  Bytes content() const;
  // Copies the content to `target` as platform::writeWholeFile writes, replacing an existing
  // file. Throws lettora::Error: "Error saving attachment." without content, the writer's
  // error when the target cannot be written.
  void saveToFile(const std::filesystem::path& target) const;

 private:
  Bytes m_memory;
  mutable std::filesystem::path m_file;
  std::uint64_t m_size = 0;
  bool m_hasContent = false;
};

}  // namespace lettora::mime
