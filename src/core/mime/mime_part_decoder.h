// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "mime/body_reading.h"

namespace lettora::mime {

// What a MIME part becomes.
enum class PartKind { Text, Attachment, EndOfData };

// The file name a part carries: "filename" of the Content-Disposition, else "name" of the
// Content-Type, with encoded words decoded; else their RFC 2231 forms "filename*" and "name*".
// Made safe to use as a file name.
std::string attachmentFileName(BytesView contentType, BytesView contentDisposition);

// The text after the last "/" or backslash, with \ / : * ? " < > | and control characters
// (C0, DEL and C1) replaced by "_"; a name of dots only ("." or "..") has its dots replaced too.
std::string removeInvalidCharsFromFilename(std::string_view name);

// A text or multipart part that is not marked as an attachment is read as text ("text" without
// a subtype counts as text); every other part is an attachment. `contentType` is the part's
// type after its default has been applied, so a part without Content-Type is text.
bool isTextPart(BytesView contentType, BytesView contentDisposition);

// One MIME part: its header block (unless the message's header stands for it) and its body up
// to the next delimiter line.
class MimePartDecoder final : public PartDecoder {
 public:
  // With `usesMessageHeader` the part has no header block of its own.
  MimePartDecoder(BodyReading& reading, bool usesMessageHeader);

  // Reads the header block up to its empty line; a multipart part opens a boundary level.
  PartKind readHeader();

  BytesView field(PartField field) const override;
  void addExtraHeaders(const HeaderList& contentFields, HeaderList& extra) const override;
  const std::string& fileName() const override { return m_fileName; }
  std::string_view codingType() const override { return {}; }
  PartEnd readBody(ByteSink& sink) override;
  PartEnd skipBody() override;

 private:
  struct HeaderField {
    Bytes name;  // empty for a line without ":"
    Bytes value;
  };

  void addFieldLine(BytesView line);
  // Whether the part's body is split at the open boundaries (not a single part to the end).
  bool watchesBoundaries() const;
  // Where the body ends when `line` is a delimiter line of an open level (the levels it
  // closes closed); nothing for a line of content.
  std::optional<PartEnd> endAt(const LineSource::Line& line);
  void findContentFields();

  BodyReading& m_reading;
  bool m_usesMessageHeader;
  std::vector<HeaderField> m_fields;
  std::array<Bytes, kPartFieldCount> m_contentFields;
  std::string m_fileName;
};

}  // namespace lettora::mime
