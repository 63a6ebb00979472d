// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/mime_part_decoder.h"

#include <algorithm>

#include "mime/encoded_words.h"
#include "mime/header_params.h"
#include "mime/message.h"
#include "mime/part_defaults.h"
#include "text/file_name_text.h"
#include "text/strings.h"

namespace lettora::mime {
namespace {

// Reads one MIME part off the line source it shares with the rest of the message. readHeader comes
// first: it gathers the fields, settles the content fields and file name, opens a level for a
// multipart and tells text from attachment. Then readBody or skipBody consumes lines up to a
// delimiter or the end of the data, choosing the decoding from those content fields. Lines,
// boundary levels and decoders live in BodyReading, so each step starts where the last one
// stopped, and the returned PartEnd says what follows.
constexpr std::array<std::string_view, kPartFieldCount> kFieldNames = {
    "Content-Type", "Content-Transfer-Encoding", "Content-Disposition",
    "Content-ID",   "Content-Location",          "Content-Description",
};

constexpr BytesView kCrLf = "\r\n";

// The enumerator's value indexes both kFieldNames and m_contentFields, so the names must stand in
// the order of PartField.
std::size_t indexOf(PartField field) {
  return static_cast<std::size_t>(field);
}

// Raw content goes to the sink in as few writes as possible: pieces that follow each other
// in the message text are joined into one.
class ContentWriter {
 public:
  explicit ContentWriter(ByteSink& sink) : m_sink(sink) {}

  // `bytes` lies in the message text.
  void write(BytesView bytes) {
    if (bytes.empty()) return;
    // Joins only when the new piece starts exactly where the held one ends. A line and its CR LF
    // thus become one write. Only a pointer is held, so the message text must stay in place until
    // flush.
    if (m_size > 0 && m_begin + m_size == bytes.data()) {
      m_size += bytes.size();
      return;
    }
    flush();
    m_begin = bytes.data();
    m_size = bytes.size();
  }
  // `bytes` lies elsewhere.
  void writeApart(BytesView bytes) {
    // The held run comes earlier in the content, so it has to reach the sink first.
    flush();
    m_sink.write(bytes);
  }
  void flush() {
    if (m_size > 0) m_sink.write(BytesView(m_begin, m_size));
    m_size = 0;
  }

 private:
  ByteSink& m_sink;
  const char* m_begin = nullptr;
  std::size_t m_size = 0;
};

// The line with the line break that follows it in the message text.
BytesView withLineBreak(const LineSource::Line& line) {
  return BytesView(line.text.data(), line.text.size() + line.lineBreak.size());
}

}  // namespace

std::string_view fieldName(PartField field) {
  return kFieldNames[indexOf(field)];
}

std::string removeInvalidCharsFromFilename(std::string_view name) {
  // The folder is cut off before characters are replaced: "docs/a:b.txt" becomes "a:b.txt", then
  // "a_b.txt".
  std::string result =
      text::replaceUnfitCharacters(text::afterLastDelimiter(name, "/\\"), ":*?\"<>|", '_');
  if (!result.empty() && result.find_first_not_of('.') == std::string::npos) {
    std::fill(result.begin(), result.end(), '_');
  }
  return result;
}

// A plain parameter in either field wins over both extended forms. Cleaning comes after decoding,
// because an encoded word can itself hold a slash or another unfit character. The result is empty
// when none of the four forms is present.
std::string attachmentFileName(BytesView contentType, BytesView contentDisposition) {
  Bytes plain = headerParameter(contentDisposition, "filename");
  if (plain.empty()) plain = headerParameter(contentType, "name");
  if (!plain.empty()) return removeInvalidCharsFromFilename(decodeEncodedWords(plain));
  std::string extended = rfc2231Parameter(contentDisposition, "filename");
  if (extended.empty()) extended = rfc2231Parameter(contentType, "name");
  return removeInvalidCharsFromFilename(extended);
}

bool isTextPart(BytesView contentType, BytesView contentDisposition) {
  return (isAnyMediaType(contentType, {"text", "multipart"}) ||
          headerValueIs(contentType, "text")) &&
         !headerValueIs(contentDisposition, "attachment");
}

MimePartDecoder::MimePartDecoder(BodyReading& reading, bool usesMessageHeader)
    : m_reading(reading), m_usesMessageHeader(usesMessageHeader) {}

BytesView MimePartDecoder::field(PartField field) const {
  return m_contentFields[indexOf(field)];
}

void MimePartDecoder::addFieldLine(BytesView line) {
  const std::size_t colon = line.find(':');
  if (colon == BytesView::npos) {
    // Kept with an empty name so that continuation lines after it join this entry and not the
    // field before it. The empty name also keeps it out of the content fields and the extra
    // headers.
    m_fields.push_back({{}, Bytes(line)});
    return;
  }
  BytesView name = line.substr(0, colon);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  BytesView value = line.substr(colon + 1);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  m_fields.push_back({Bytes(name), Bytes(value)});
}

// The first field of a name wins, even with an empty value, which is why `found` is kept apart
// from the values. Names are compared without regard to case.
void MimePartDecoder::findContentFields() {
  std::array<bool, kPartFieldCount> found{};
  for (const auto& headerField : m_fields) {
    if (headerField.name.empty()) continue;
    for (std::size_t i = 0; i < kPartFieldCount; ++i) {
      if (!found[i] && text::equalsIgnoreCase(headerField.name, kFieldNames[i])) {
        found[i] = true;
        m_contentFields[i] = headerField.value;
        break;
      }
    }
  }
}

PartKind MimePartDecoder::readHeader() {
  if (m_usesMessageHeader) {
    // m_fields stays empty on this path, so addExtraHeaders has nothing to add, and no boundary
    // level is opened here.
    for (std::size_t i = 0; i < kPartFieldCount; ++i) {
      m_contentFields[i] = m_reading.message.headers().value(kFieldNames[i]);
    }
  } else {
    LineSource::Line line;
    while (true) {
      // A header block that runs out before its empty line makes no part, whatever fields were
      // read.
      if (!m_reading.lines.next(line)) return PartKind::EndOfData;
      if (line.text.empty()) break;
      if (line.text.front() != ' ' && line.text.front() != '\t') {
        addFieldLine(line.text);
      } else if (m_fields.empty()) {
        // An indented first line has no field to continue, so it is read as a field itself.
        addFieldLine(text::trimLeft(line.text));
      } else {
        Bytes& value = m_fields.back().value;
        // A folded value is joined with one space: "a;" followed by a tab and "b" gives "a; b".
        value += ' ';
        value.append(text::trimLeft(line.text));
      }
    }
    findContentFields();
    const BytesView contentType = field(PartField::ContentType);
    if (isMediaType(contentType, "multipart")) {
      // A multipart without a boundary of its own is split at the enclosing boundary.
      Bytes boundary = headerParameter(contentType, "boundary");
      if (boundary.empty()) boundary = m_reading.boundaries.innermost();
      // The level's parent is the index this part will get: with three parts stored, it is 3. This
      // holds only if the part is the next one added to the message.
      m_reading.boundaries.push(boundary,
                                static_cast<int>(m_reading.message.messageParts().size()));
    }
  }
  const BytesView contentType = field(PartField::ContentType);
  const BytesView disposition = field(PartField::ContentDisposition);
  m_fileName = attachmentFileName(contentType, disposition);
  // The message's own type has its default already; a part gets the default of where it stands.
  const Bytes effectiveType =
      m_usesMessageHeader
          ? Bytes(m_reading.message.contentType())
          : resolveContentType(contentType, m_reading.message, m_reading.boundaries.parentPart());
  return isTextPart(effectiveType, disposition) ? PartKind::Text : PartKind::Attachment;
}

// `contentFields` must already be filled, since a field whose name is found there is left out.
void MimePartDecoder::addExtraHeaders(const HeaderList& contentFields, HeaderList& extra) const {
  for (const auto& headerField : m_fields) {
    if (!headerField.name.empty() && contentFields.indexOfName(headerField.name) < 0) {
      extra.addValue(headerField.name, headerField.value);
    }
  }
}

bool MimePartDecoder::watchesBoundaries() const {
  return !m_reading.singlePart && !m_reading.boundaries.empty();
}

// A match changes the shared levels, so pass each line here only once.
std::optional<PartEnd> MimePartDecoder::endAt(const LineSource::Line& line) {
  BoundaryLevels& boundaries = m_reading.boundaries;
  const auto match = boundaries.match(line.text);
  if (!match.isBoundary()) return std::nullopt;
  boundaries.close(match);
  return match.kind == BoundaryLevels::LineKind::Delimiter ? PartEnd::NextPart
                                                           : PartEnd::BackToText;
}

PartEnd MimePartDecoder::skipBody() {
  BodyLines& lines = m_reading.lines;
  if (!watchesBoundaries()) {
    lines.skipToEnd();
    return PartEnd::EndOfData;
  }
  // Every delimiter line begins with "--".
  LineSource::Line line;
  while (true) {
    // A content line may begin with "--" too, so endAt decides, and the search goes on after that
    // line.
    lines.skipToLineStartingWith("--");
    if (!lines.next(line)) return PartEnd::EndOfData;
    if (const auto end = endAt(line)) return *end;
  }
}

PartEnd MimePartDecoder::readBody(ByteSink& sink) {
  const BodyCoding coding =
      bodyCodingOf(field(PartField::ContentType), field(PartField::ContentTransferEncoding));
  TransferDecoder* decoder = nullptr;
  if (coding == BodyCoding::Base64) decoder = &m_reading.base64;
  if (coding == BodyCoding::QuotedPrintable) decoder = &m_reading.quotedPrintable;
  if (coding == BodyCoding::BinHex) decoder = &m_reading.binHex;
  if (decoder) decoder->begin(sink);

  // Asked once, before the loop: the levels change only in endAt on a match, and that ends the
  // loop.
  const bool watchBoundaries = watchesBoundaries();
  ContentWriter raw(sink);
  BytesView pendingBreak;  // binary content has no line break after its last line
  PartEnd end = PartEnd::EndOfData;
  LineSource::Line line;
  while (m_reading.lines.next(line)) {
    if (watchBoundaries) {
      if (const auto boundaryEnd = endAt(line)) {
        end = *boundaryEnd;
        break;
      }
    }
    switch (coding) {
      case BodyCoding::SevenBit:
        raw.write(line.text);
        if (line.lineBreak == kCrLf) {
          raw.write(line.lineBreak);
        } else {
          // A line ended by a bare LF, or by nothing, still gets CR LF, which does not lie in the
          // message text.
          raw.writeApart(kCrLf);
        }
        break;
      case BodyCoding::Binary:
        // A break is written only once another content line follows. "a", CR LF, "b", CR LF and a
        // delimiter give "a", CR LF, "b".
        raw.write(pendingBreak);
        raw.write(line.text);
        pendingBreak = line.lineBreak;
        break;
      case BodyCoding::Base64:
        if (!line.text.empty()) decoder->decode(line.text);
        break;
      case BodyCoding::QuotedPrintable:
        if (line.lineBreak == kCrLf) {
          decoder->decode(withLineBreak(line));
        } else {
          // The scratch buffer is overwritten by the next such line, so the decoder must be done
          // with it when decode returns.
          m_reading.scratch.assign(line.text).append(kCrLf);
          decoder->decode(m_reading.scratch);
        }
        break;
      case BodyCoding::BinHex:
        // Kept as the text stood, should it prove undecodable.
        decoder->decode(pendingBreak);
        decoder->decode(line.text);
        pendingBreak = line.lineBreak;
        break;
    }
  }
  // Without this the last joined run would be lost.
  raw.flush();
  if (decoder) {
    const DecodeStatus status = decoder->end();
    if (!status.ok()) {
      // Only BinHex fails: the attachment keeps the text that could not be decoded.
      sink.write(m_reading.binHex.collectedText());
      // A failed decoding is noted on the message and does not stop the reading: `end` is returned
      // as usual.
      m_reading.message.addProblem(std::string(status.message()));
    }
  }
  return end;
}

}  // namespace lettora::mime
