// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/part_defaults.h"

#include "mime/header_params.h"
#include "mime/message.h"
#include "text/strings.h"

namespace lettora::mime {

// Settles what a part's header leaves open: bodyCodingOf picks how body lines become bytes, and
// resolveContentType supplies a type where the part has none. Both work on raw field values, where
// empty means absent.
BodyCoding bodyCodingOf(BytesView contentType, BytesView transferEncoding) {
  const Bytes transfer = headerMainValue(transferEncoding);
  if (transfer.empty()) {
    if (isMediaType(contentType, "application/mac-binhex40")) return BodyCoding::BinHex;
    if (isMediaType(contentType, "application/octet-stream")) return BodyCoding::Binary;
    return BodyCoding::SevenBit;
  }
  const auto is = [&](std::string_view name) { return text::equalsIgnoreCase(transfer, name); };
  if (isMediaType(contentType, "multipart")) {
    // A multipart marked base64 comes out as Binary, so its lines bypass the decoders.
    return is("7bit") ? BodyCoding::SevenBit : BodyCoding::Binary;
  }
  if (is("7bit")) return BodyCoding::SevenBit;
  if (is("base64")) return BodyCoding::Base64;
  if (is("quoted-printable")) return BodyCoding::QuotedPrintable;
  if (is("binhex40")) return BodyCoding::BinHex;
  return BodyCoding::Binary;
}

Bytes resolveContentType(BytesView contentType, const Message& message, int parentPart) {
  if (!contentType.empty()) return Bytes(contentType);
  if (message.encoding() != MessageEncoding::Mime) return {};
  const auto& parts = message.messageParts();
  // An index of -1, or one whose container is not yet in the list, fails the range test and falls
  // through to text/plain.
  if (parentPart >= 0 && static_cast<std::size_t>(parentPart) < parts.size() &&
      isMediaType(parts[static_cast<std::size_t>(parentPart)]->contentType(), "multipart/digest")) {
    return "message/rfc822";
  }
  return "text/plain";
}

}  // namespace lettora::mime
