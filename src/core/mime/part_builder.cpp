// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a part that has been read into a part of the message: its decoded content, its
// content fields and its place in the tree of parts.
#include "mime/part_builder.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "mime/codecs/file_sink.h"
#include "mime/header_params.h"
#include "mime/message.h"
#include "mime/part_defaults.h"
#include "mime/text_lines.h"
#include "platform/temp_folder.h"
#include "text/charsets.h"

namespace lettora::mime {
namespace {

bool isContainer(const PartDecoder& decoder) {
  return isMediaType(decoder.field(PartField::ContentType), "multipart");
}

// `parentPart` is the parent of the level the part's body was read in.
void setContentFields(MessagePart& part, const PartDecoder& decoder, const BodyReading& reading,
                      BytesView contentTransfer, int enclosingParent, int parentPart) {
  const BytesView contentType = decoder.field(PartField::ContentType);
  part.setContentType(resolveContentType(contentType, reading.message, parentPart));
  part.setCharSet(headerParameter(contentType, "charset"));
  part.setContentTransfer(contentTransfer);
  part.setContentId(decoder.field(PartField::ContentId));
  part.setContentLocation(decoder.field(PartField::ContentLocation));
  part.setContentDescription(decoder.field(PartField::ContentDescription));
  part.setContentDisposition(decoder.field(PartField::ContentDisposition));
  decoder.addExtraHeaders(part.headers(), part.extraHeaders());
  part.setFileName(decoder.fileName());
  // A container belongs to the level it stands in; its children point at it. The raw field
  // decides, as it decided whether the part opened a level.
  part.setParentPart(isContainer(decoder) ? enclosingParent : parentPart);
}

// Collects an attachment's content in memory while it stays within `memoryLimit` bytes; past
// that, moves it into a new private temporary file of the part and writes on there.
class AttachmentContentSink final : public ByteSink {
 public:
  AttachmentContentSink(AttachmentFile& part, std::uint64_t memoryLimit)
      : m_part(part), m_memoryLimit(memoryLimit) {}

  void write(BytesView bytes) override {
    if (!m_file && m_memory.size() + bytes.size() <= m_memoryLimit) {
      m_memory.append(bytes);
      return;
    }
    if (!m_file) {
      // The part owns the file from here on, so it goes with the part even if writing fails.
      m_part.setContentFile(platform::createPrivateTempFile(), 0);
      m_file.emplace(m_part.contentFile());
      m_file->write(m_memory);
      Bytes().swap(m_memory);
    }
    m_file->write(bytes);
  }

  // Hands the content to the part; returns the bytes it holds in memory.
  std::uint64_t finish() {
    if (m_file) {
      m_file->close();
      m_part.setSize(m_file->size());
      return 0;
    }
    m_memory.shrink_to_fit();
    m_part.setContent(std::move(m_memory));
    return m_part.size();
  }

 private:
  AttachmentFile& m_part;
  std::uint64_t m_memoryLimit;
  Bytes m_memory;
  std::optional<FileSink> m_file;
};

}  // namespace

PartEnd addTextPart(BodyReading& reading, PartDecoder& decoder, int enclosingParent) {
  const int parentPart = reading.boundaries.parentPart();
  Bytes content;
  BufferSink sink(content);
  const PartEnd end = reading.skipText ? decoder.skipBody() : decoder.readBody(sink);

  Message& message = reading.message;
  if (reading.singlePart) {
    message.body() = decodeBytesToLines(content, text::encodingForCharset(message.charSet()));
    return end;
  }
  auto part = std::make_unique<TextPart>();
  const BytesView contentType = decoder.field(PartField::ContentType);
  part->body() = decodeBytesToLines(content, encodingForContentType(contentType));
  removeLastEmptyLine(part->body());
  setContentFields(*part, decoder, reading, decoder.field(PartField::ContentTransferEncoding),
                   enclosingParent, parentPart);
  if (isContainer(decoder) && !headerValueIn(part->contentTransfer(), {"7bit", "8bit", "binary"})) {
    part->setContentTransfer({});
  }
  message.messageParts().push_back(std::move(part));
  return end;
}

PartEnd addAttachmentPart(BodyReading& reading, PartDecoder& decoder, int enclosingParent) {
  const int parentPart = reading.boundaries.parentPart();
  auto part = std::make_unique<AttachmentFile>();
  PartEnd end;
  if (reading.skipAttachments) {
    end = decoder.skipBody();
  } else if (reading.message.attachmentContent() == AttachmentContent::Count) {
    CountingSink sink;
    end = decoder.readBody(sink);
    part->setSize(sink.count());
  } else {
    const AttachmentMemory& memory = reading.message.attachmentMemory();
    AttachmentContentSink sink(*part, std::min(memory.perPart, reading.attachmentMemoryLeft));
    end = decoder.readBody(sink);
    reading.attachmentMemoryLeft -= sink.finish();
  }

  Bytes contentTransfer(decoder.codingType());
  if (contentTransfer.empty()) {
    contentTransfer = isMediaType(decoder.field(PartField::ContentType), "application/mac-binhex40")
                          ? Bytes("binhex40")
                          : Bytes(decoder.field(PartField::ContentTransferEncoding));
  }
  setContentFields(*part, decoder, reading, contentTransfer, enclosingParent, parentPart);
  reading.message.messageParts().push_back(std::move(part));
  return end;
}

}  // namespace lettora::mime
