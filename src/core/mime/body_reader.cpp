// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a message body: plain text with multipart levels and encoded blocks in it (line
// mode), or the whole body as one part (single-part mode).
#include "mime/body_reader.h"

#include "mime/header_params.h"
#include "mime/message.h"
#include "mime/mime_part_decoder.h"
#include "mime/part_builder.h"
#include "mime/text_lines.h"
#include "mime/uu_block_decoder.h"
#include "text/charsets.h"

namespace lettora::mime {
namespace {

bool isIdentityEncoding(BytesView transfer) {
  return headerValueIn(transfer, {"7bit", "8bit", "binary"});
}

bool isBase64OrQuotedPrintable(BytesView transfer) {
  return headerValueIn(transfer, {"base64", "quoted-printable"});
}

// The message's transfer encoding as it decides the reading mode: BinHex when only the type
// says so; a multipart keeps only 7bit, 8bit and binary.
Bytes messageTransfer(const Message& message) {
  Bytes transfer = headerMainValue(message.contentTransferEncoding());
  if (transfer.empty() && isMediaType(message.contentType(), "application/mac-binhex40")) {
    return "binhex40";
  }
  if (!transfer.empty() && isMediaType(message.contentType(), "multipart") &&
      !isIdentityEncoding(transfer)) {
    transfer.clear();
  }
  return transfer;
}

bool isRecognisedTransfer(BytesView transfer) {
  return transfer.empty() ||
         headerValueIn(transfer, {"7bit", "quoted-printable", "base64", "8bit", "binary"});
}

// Parts one after the other, each started by the delimiter line before it (or, for a base64
// or quoted-printable message, by its first line of text). False at the end of the data.
bool readParts(BodyReading& reading) {
  while (true) {
    const int enclosingParent = reading.boundaries.parentPart();
    MimePartDecoder decoder(reading, reading.partsUseMessageHeader);
    PartEnd end = PartEnd::EndOfData;
    switch (decoder.readHeader()) {
      case PartKind::EndOfData:
        return false;
      case PartKind::Text:
        end = addTextPart(reading, decoder, enclosingParent);
        break;
      case PartKind::Attachment:
        end = addAttachmentPart(reading, decoder, enclosingParent);
        break;
    }
    if (end == PartEnd::EndOfData) return false;
    if (end == PartEnd::BackToText) return true;
  }
}

// A "begin" line in plain text. False at the end of the data.
bool readUuBlock(BodyReading& reading, BytesView rawFileName, const text::TextEncoding& encoding,
                 BytesView beginLine) {
  Message& message = reading.message;
  const UuBlockOpening opening = openUuBlock(reading);
  if (!opening.scheme) {
    // Not a block after all, or a damaged one: its lines stay text.
    if (!opening.status.ok()) message.addProblem(std::string(opening.status.message()));
    message.body().push_back(encoding.decode(beginLine));
    return true;
  }
  removeLastEmptyLine(message.body());
  UuBlockDecoder decoder(reading, removeInvalidCharsFromFilename(encoding.decode(rawFileName)),
                         *opening.scheme);
  return addAttachmentPart(reading, decoder, reading.boundaries.parentPart()) != PartEnd::EndOfData;
}

// The body as text lines in the message's charset, with the parts of its multipart levels
// and the uuencoded blocks taken out: what remains is the preamble and the epilogues.
void readLineMode(BodyReading& reading) {
  Message& message = reading.message;
  const text::TextEncoding& encoding = text::encodingForCharset(message.charSet());
  LineSource::Line line;
  while (reading.lines.next(line)) {
    const auto match = reading.boundaries.match(line.text);
    if (match.isBoundary()) {
      reading.boundaries.close(match);
      removeLastEmptyLine(message.body());
      if (match.kind == BoundaryLevels::LineKind::Delimiter && !readParts(reading)) break;
      continue;
    }
    if (reading.textStartsPart) {
      removeLastEmptyLine(message.body());
      reading.lines.giveBack(line);
      if (!readParts(reading)) break;
      continue;
    }
    if (const auto fileName = uuBlockFileName(line.text)) {
      if (!readUuBlock(reading, *fileName, encoding, line.text)) break;
      continue;
    }
    if (!reading.skipText) message.body().push_back(encoding.decode(line.text));
  }
  removeLastEmptyLine(message.body());
}

// The whole body is the one part the message's header describes.
void readSinglePart(BodyReading& reading, bool unrecognisedTransfer) {
  reading.message.setMsgSinglePartMime(true);
  reading.singlePart = true;
  MimePartDecoder decoder(reading, true);
  const int parentPart = reading.boundaries.parentPart();
  if (decoder.readHeader() == PartKind::Text && !unrecognisedTransfer) {
    addTextPart(reading, decoder, parentPart);
  } else {
    addAttachmentPart(reading, decoder, parentPart);
  }
}

}  // namespace

BodyReading::BodyReading(Message& message, LineSource& source)
    : message(message), lines(source), boundaries(message.mimeBoundary()) {
  const BytesView transfer = message.contentTransferEncoding();
  const bool multipart = isMediaType(message.contentType(), "multipart");
  partsUseMessageHeader = !transfer.empty() && !multipart && !isIdentityEncoding(transfer);
  textStartsPart = !multipart && isBase64OrQuotedPrintable(transfer);
  skipText = message.loadsStructureOnly();
  skipAttachments = skipText || message.attachmentContent() == AttachmentContent::Skip;
  attachmentMemoryLeft = message.attachmentMemory().perMessage;
}

void readMessageBody(Message& message, LineSource& lines) {
  BodyReading reading(message, lines);
  const Bytes transfer = messageTransfer(message);
  const bool recognised = isRecognisedTransfer(transfer);
  const bool lineMode =
      (recognised && message.encoding() == MessageEncoding::Mime && !reading.boundaries.empty()) ||
      (message.encoding() == MessageEncoding::PlainText &&
       !isBase64OrQuotedPrintable(message.contentTransferEncoding()));
  if (lineMode) {
    readLineMode(reading);
  } else {
    readSinglePart(reading, !recognised);
  }
}

}  // namespace lettora::mime
