// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a message as text: the generated header, then the body in one of three layouts
// (an encoded single text, plain text with uuencoded attachments, or MIME parts).
#include <algorithm>
#include <memory>
#include <ostream>

#include "error.h"
#include "mime/body_text_writer.h"
#include "mime/header_params.h"
#include "mime/line_sink.h"
#include "mime/message.h"
#include "mime/mime_boundary.h"
#include "mime/part_writer.h"
#include "platform/whole_file_writer.h"
#include "text/charsets.h"

namespace lettora::mime {
namespace {

constexpr std::string_view kMultipartNote = "This is a multi-part message in MIME format";

void writeDelimiter(LineSink& out, BytesView boundary) {
  out.writeLine("--" + Bytes(boundary));
}

void writeCloseDelimiter(LineSink& out, BytesView boundary) {
  out.writeLine("--" + Bytes(boundary) + "--");
  out.writeLine();
}

// A body that is one text, base64 or quoted-printable encoded as a whole. A message with parts
// never gets here: the header generation clears such an encoding when there are parts.
void writeEncodedPlainBody(LineSink& out, const Message& message, bool base64) {
  out.writeLine();
  writeEncodedText(out, message.body(), text::encodingForCharset(message.charSet()), base64);
}

// Plain text followed by the parts: text parts between start and end lines, attachments as
// uuencoded or xxencoded blocks.
void writePlainBody(LineSink& out, Message& message) {
  out.writeLine();
  writeTextLines(out, message.body(), text::encodingForCharset(message.charSet()));
  out.writeLine();
  for (auto& part : message.messageParts()) {
    if (part->partType() == PartType::Text) {
      out.writeLine();
      out.writeLine("------- Start of text attachment -------");
      writeTextPart(out, static_cast<TextPart&>(*part), message.headerEncoding());
      out.writeLine("------- End of text attachment -------");
    } else {
      if (part->contentTransfer().empty()) {
        const std::string& preferred = message.attachmentEncoding();
        part->setContentTransfer(preferred == "XXE" ? "XXE" : "UUE");
      }
      const UuScheme scheme =
          headerValueIs(part->contentTransfer(), "XXE") ? UuScheme::Xxencode : UuScheme::Uuencode;
      writeUuencodedAttachment(out, static_cast<const AttachmentFile&>(*part), scheme);
    }
    out.writeLine();
  }
}

// The preamble is written as a text part of its own when there is no text part to hold it.
bool movePreambleToPart(Message& message) {
  auto& parts = message.messageParts();
  const bool hasTextPart = std::ranges::any_of(
      parts, [](const auto& part) { return part->partType() == PartType::Text; });
  if (!message.convertPreamble() || hasTextPart || parts.empty()) return false;
  auto preamble = std::make_unique<TextPart>();
  preamble->body() = message.body();
  preamble->setCharSet(message.charSet());
  preamble->setContentType("text/plain");
  preamble->setContentTransfer("quoted-printable");
  parts.push_back(std::move(preamble));
  return true;
}

// Multipart containers open a level with a new boundary; a part of another level first closes
// the levels it is not in.
void writeMimeParts(LineSink& out, Message& message, std::size_t count) {
  const bool singlePart = message.isMsgSinglePartMime();
  BoundaryStack& levels = message.mimeBoundary();
  auto& parts = message.messageParts();
  for (std::size_t index = 0; index < count; ++index) {
    MessagePart& part = *parts[index];
    if (!singlePart) {
      // The message's own level is never closed early, whatever parent a part names.
      while (levels.size() > 1 && part.parentPart() != levels.parentPart()) {
        writeCloseDelimiter(out, levels.boundary());
        levels.pop();
      }
      writeDelimiter(out, levels.boundary());
    }
    if (part.partType() == PartType::Attachment) {
      writeAttachmentPart(out, static_cast<AttachmentFile&>(part), message.headerEncoding());
    } else if (isMediaType(part.contentType(), "multipart")) {
      const Bytes boundary = newMimeBoundary();
      levels.push(boundary, static_cast<int>(index));
      const Bytes type =
          replaceHeaderParameter(part.contentType(), "boundary", {}, HeaderQuoting::Mime).value;
      out.writeLine("Content-Type: " + type + ';');
      out.writeLine("\tboundary=\"" + boundary + '"');
      out.writeLine();
    } else {
      writeTextPart(out, static_cast<TextPart&>(part), message.headerEncoding());
      out.writeLine();
    }
  }
}

void writeMimeBody(LineSink& out, Message& message) {
  const bool singlePart = message.isMsgSinglePartMime();
  bool preambleIsPart = false;
  if (!singlePart) {
    out.writeLine();
    if (message.isBodyEmpty()) {
      if (!message.messageParts().empty()) out.writeLine(kMultipartNote);
    } else if (movePreambleToPart(message)) {
      preambleIsPart = true;
      out.writeLine(kMultipartNote);
    } else {
      writeTextLines(out, message.body(), text::encodingForCharset(message.charSet()));
    }
    out.writeLine();
  }

  auto& parts = message.messageParts();
  if (preambleIsPart) {
    writeDelimiter(out, message.mimeBoundary().boundary());
    writeTextPart(out, static_cast<TextPart&>(*parts.back()), message.headerEncoding());
    out.writeLine();
  }
  writeMimeParts(out, message, parts.size() - (preambleIsPart ? 1 : 0));
  if (parts.empty()) return;
  for (BoundaryStack& levels = message.mimeBoundary(); !levels.empty(); levels.pop()) {
    if (!singlePart) writeCloseDelimiter(out, levels.boundary());
  }
}

}  // namespace

void Message::saveToStream(std::ostream& stream, bool headersOnly) {
  LineSink out(stream);
  generateHeader();
  for (const auto& line : m_lastGeneratedHeaders.lines()) out.writeLine(line);
  if (headersOnly) return;

  const Bytes transfer = headerMainValue(m_contentTransferEncoding);
  if (!m_isMsgSinglePartMime && headerValueIn(transfer, {"base64", "quoted-printable"})) {
    writeEncodedPlainBody(out, *this, headerValueIs(transfer, "base64"));
  } else if (m_encoding == MessageEncoding::PlainText) {
    writePlainBody(out, *this);
  } else {
    writeMimeBody(out, *this);
  }
}

void Message::saveToFile(const std::filesystem::path& file, bool headersOnly) {
  m_savingToFile = true;
  const struct ResetSaving {
    bool& flag;
    ~ResetSaving() { flag = false; }
  } resetSaving{m_savingToFile};
  platform::writeWholeFile(file, [&](std::ostream& out) { saveToStream(out, headersOnly); });
}

}  // namespace lettora::mime
