// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/part_writer.h"

#include <cstdint>
#include <limits>

#include "error.h"
#include "mime/body_text_writer.h"
#include "mime/codecs/base64.h"
#include "mime/codecs/binhex.h"
#include "mime/codecs/quoted_printable.h"
#include "mime/encoded_words.h"
#include "mime/header_params.h"
#include "text/charsets.h"

namespace lettora::mime {
namespace {

// The BinHex header carries the file name in the code page of the mail programs that wrote
// BinHex attachments.
constexpr int kBinHexNameCodePage = 1252;

std::string_view withoutFolder(std::string_view fileName) {
  const std::size_t separator = fileName.find_last_of("/\\");
  return separator == std::string_view::npos ? fileName : fileName.substr(separator + 1);
}

// The file name as a quoted parameter value: a quote or backslash is encoded as well, so that
// it cannot end the quoted value early.
Bytes headerFileName(const MessagePart& part, const HeaderEncoding& headerEncoding) {
  return encodeHeaderText(withoutFolder(part.fileName()), "\"\\", headerEncoding.letter,
                          headerEncoding.charset);
}

// "Name: value", continued by a line with the file name parameter when there is one.
void writeFieldWithFileName(LineSink& out, Bytes line, std::string_view parameter,
                            BytesView fileName) {
  if (fileName.empty()) {
    out.writeLine(line);
    return;
  }
  out.writeLine(line + ';');
  out.writeLine("\t" + Bytes(parameter) + "=\"" + Bytes(fileName) + '"');
}

void writeContentType(LineSink& out, const MessagePart& part, BytesView fileName) {
  Bytes line = "Content-Type: " + part.contentType();
  if (!part.charSet().empty()) line += "; charset=\"" + part.charSet() + '"';
  writeFieldWithFileName(out, std::move(line), "name", fileName);
}

void writeContentDisposition(LineSink& out, const MessagePart& part, BytesView fileName) {
  writeFieldWithFileName(out, "Content-Disposition: " + part.contentDisposition(), "filename",
                         fileName);
}

// Content-ID, Content-Location and Content-Description when set, the part's other fields, and
// the empty line that ends the part header. Content-Location is kept because HTML parts may
// refer to their images by it.
void writeRemainingHeader(LineSink& out, const MessagePart& part) {
  for (const char* field : {"Content-ID", "Content-Location", "Content-Description"}) {
    const Bytes value = part.headers().value(field);
    if (!value.empty()) out.writeLine(Bytes(field) + ": " + value);
  }
  for (const auto& line : part.extraHeaders().lines()) out.writeLine(line);
  out.writeLine();
}

// Nothing of a part whose content was only counted is written.
std::uint32_t binHexDataLength(const AttachmentFile& part) {
  if (!part.hasContent()) return 0;
  if (part.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw Error("The attachment " + part.fileName() + " is too large for BinHex.");
  }
  return static_cast<std::uint32_t>(part.size());
}

// Content written as lines: each LF, with a CR before it, becomes CR LF, and a last line
// without LF is ended as well.
class ContentLineWriter {
 public:
  explicit ContentLineWriter(LineSink& out) : m_out(out) {}

  void write(BytesView bytes) {
    while (!bytes.empty()) {
      const std::size_t lf = bytes.find('\n');
      if (lf == BytesView::npos) {
        writeOpenLine(bytes);
        return;
      }
      BytesView line = bytes.substr(0, lf);
      if (!line.empty()) {
        releaseHeldCr();
        if (line.back() == '\r') line.remove_suffix(1);
        m_out.write(line);
      }
      m_heldCr = false;
      m_out.writeLine();
      m_lineOpen = false;
      bytes.remove_prefix(lf + 1);
    }
  }

  void end() {
    if (m_lineOpen) m_out.writeLine();
  }

 private:
  // A CR at the end of a piece may be the first half of a line break.
  void writeOpenLine(BytesView bytes) {
    releaseHeldCr();
    if (bytes.back() == '\r') {
      m_heldCr = true;
      bytes.remove_suffix(1);
    }
    m_out.write(bytes);
    m_lineOpen = true;
  }

  void releaseHeldCr() {
    if (m_heldCr) m_out.write("\r");
    m_heldCr = false;
  }

  LineSink& m_out;
  bool m_heldCr = false;
  bool m_lineOpen = false;
};

template <class Encoder>
void encodeContent(LineSink& out, const AttachmentFile& part, Encoder& encoder) {
  encoder.begin(out);
  part.readContent([&](BytesView bytes) { encoder.encode(bytes); });
  encoder.end();
}

void writeBinHexContent(LineSink& out, const AttachmentFile& part) {
  const Bytes name =
      text::encodingForCodePage(kBinHexNameCodePage).encode(withoutFolder(part.fileName()));
  BinHexEncoder encoder;
  encoder.begin(out, name, binHexDataLength(part));
  part.readContent([&](BytesView bytes) { encoder.encode(bytes); });
  encoder.end();
}

void writeAttachmentContent(LineSink& out, const AttachmentFile& part) {
  const Bytes transfer = part.contentTransfer();
  if (headerValueIs(transfer, "base64")) {
    Base64Encoder encoder;
    encodeContent(out, part, encoder);
  } else if (headerValueIs(transfer, "quoted-printable")) {
    QuotedPrintableEncoder encoder;
    encodeContent(out, part, encoder);
  } else if (headerValueIs(transfer, "binhex40")) {
    writeBinHexContent(out, part);
  } else {
    // The lines keep their bytes: read and written with the same charset they stay as they are.
    ContentLineWriter lines(out);
    part.readContent([&](BytesView bytes) { lines.write(bytes); });
    lines.end();
  }
}

void fillTextPartDefaults(TextPart& part) {
  if (part.contentType().empty()) part.setContentType("text/plain");
  const Bytes transfer = part.contentTransfer();
  if (isMediaType(part.contentType(), "multipart")) {
    if (!headerValueIn(transfer, {"7bit", "8bit", "binary"})) part.setContentTransfer({});
  } else if (transfer.empty()) {
    part.setContentTransfer("quoted-printable");
  } else if (!headerValueIn(transfer, {"quoted-printable", "base64"}) &&
             hasNonAsciiText(part.body())) {
    part.setContentTransfer("8bit");
  }
  if (part.contentDisposition().empty()) part.setContentDisposition("inline");
  part.setCharSet(charsetForText(part.charSet(), part.body()));
}

void fillAttachmentDefaults(AttachmentFile& part) {
  if (part.contentTransfer().empty()) part.setContentTransfer("base64");
  if (part.contentDisposition().empty()) part.setContentDisposition("attachment");
  if (part.contentType().empty()) {
    const bool base64 = headerValueIs(part.contentTransfer(), "base64");
    part.setContentType(base64 ? "application/octet-stream" : "text/plain");
  }
}

}  // namespace

void writeTextPart(LineSink& out, TextPart& part, const HeaderEncoding& headerEncoding) {
  fillTextPartDefaults(part);
  const Bytes fileName = headerFileName(part, headerEncoding);
  writeContentType(out, part, fileName);
  const Bytes transfer = part.contentTransfer();
  if (!transfer.empty()) out.writeLine("Content-Transfer-Encoding: " + transfer);
  writeContentDisposition(out, part, fileName);
  writeRemainingHeader(out, part);

  const text::TextEncoding& encoding = text::encodingForCharset(part.charSet());
  if (headerValueIn(transfer, {"quoted-printable", "base64"})) {
    writeEncodedText(out, part.body(), encoding, headerValueIs(transfer, "base64"));
  } else {
    writeTextLines(out, part.body(), encoding);
  }
}

void writeAttachmentPart(LineSink& out, AttachmentFile& part,
                         const HeaderEncoding& headerEncoding) {
  fillAttachmentDefaults(part);
  const Bytes fileName = headerFileName(part, headerEncoding);
  if (headerValueIs(part.contentTransfer(), "binhex40")) {
    part.setContentType("application/mac-binhex40");
    writeContentType(out, part, fileName);
  } else {
    writeContentType(out, part, fileName);
    out.writeLine("Content-Transfer-Encoding: " + part.contentTransfer());
    writeContentDisposition(out, part, fileName);
  }
  writeRemainingHeader(out, part);
  writeAttachmentContent(out, part);
  out.writeLine();
}

void writeUuencodedAttachment(LineSink& out, const AttachmentFile& part, UuScheme scheme) {
  UuEncoder encoder(scheme);
  encoder.begin(out, withoutFolder(part.fileName()));
  part.readContent([&](BytesView bytes) { encoder.encode(bytes); });
  encoder.end();
}

}  // namespace lettora::mime
