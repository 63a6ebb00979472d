// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a part that has been read into a part of the message: its decoded content, its
// content fields and its place in the tree of parts.
#include "mime/part_builder.h"

#include <memory>

#include "mime/codecs/file_sink.h"
#include "mime/header_params.h"
#include "mime/message.h"
#include "mime/part_defaults.h"
#include "mime/text_lines.h"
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
    FileSink sink(part->prepareTempFile());
    end = decoder.readBody(sink);
    sink.close();
    part->setSize(sink.size());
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
