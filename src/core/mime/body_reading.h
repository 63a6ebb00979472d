// SPDX-License-Identifier: GPL-3.0-or-later
// What the readers of one message body share, and what every kind of part offers to the code
// that turns it into a part of the message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mime/body_lines.h"
#include "mime/boundary_levels.h"
#include "mime/codecs/base64.h"
#include "mime/codecs/binhex.h"
#include "mime/codecs/quoted_printable.h"
#include "mime/header_list.h"

namespace lettora::mime {

class Message;

// Where the body of a part ended.
enum class PartEnd {
  NextPart,    // at a delimiter line: another part of an open multipart follows
  BackToText,  // at a close delimiter or the end of a block: plain body text follows
  EndOfData,   // the message ended
};

// The fields of a part that become its content properties.
enum class PartField {
  ContentType,
  ContentTransferEncoding,
  ContentDisposition,
  ContentId,
  ContentLocation,
  ContentDescription,
};
inline constexpr std::size_t kPartFieldCount = 6;
std::string_view fieldName(PartField field);

struct BodyReading {
  BodyReading(Message& message, LineSource& source);

  Message& message;
  BodyLines lines;
  BoundaryLevels boundaries;
  // The message is one single part: its header holds the part's fields and its body is read
  // to the end, whatever boundary its header names.
  bool singlePart = false;
  // Parts started by a delimiter line take their content fields from the message rather than
  // from a header of their own: the message has a transfer encoding other than 7bit, 8bit
  // and binary and is not a multipart.
  bool partsUseMessageHeader = false;
  // Every line of plain body text starts a part: the message is base64 or quoted-printable.
  bool textStartsPart = false;
  // Content that is not read: the bodies of attachments, and of text parts and the body
  // lines too when only the structure is read.
  bool skipAttachments = false;
  bool skipText = false;
  // What attachments of this message may still hold in memory, in bytes.
  std::uint64_t attachmentMemoryLeft = 0;

  // Reused from part to part.
  Base64Decoder base64;
  QuotedPrintableDecoder quotedPrintable;
  BinHexDecoder binHex;
  Bytes scratch;
};

// One part being read.
class PartDecoder {
 public:
  virtual ~PartDecoder() = default;

  // The raw value of one of the part's content fields; empty when absent.
  virtual BytesView field(PartField field) const = 0;
  // Adds every field of the part's header whose name `contentFields` does not hold to `extra`.
  virtual void addExtraHeaders(const HeaderList& contentFields, HeaderList& extra) const = 0;
  virtual const std::string& fileName() const = 0;
  // The transfer name of an encoded block in plain text ("UUE", "XXE"); empty for MIME parts.
  virtual std::string_view codingType() const = 0;
  // Writes the decoded content of the part to `sink`.
  virtual PartEnd readBody(ByteSink& sink) = 0;
  // Passes over the content to where readBody would end, reading as little of it as it can.
  virtual PartEnd skipBody() = 0;
};

}  // namespace lettora::mime
