// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/bytes.h"

namespace lettora::mime {

class Message;

// How the content lines of a part are turned into its bytes.
enum class BodyCoding {
  SevenBit,  // each line followed by CR LF
  Binary,    // the bytes as they stand, with the line breaks that were there
  Base64,
  QuotedPrintable,  // each line with CR LF through the decoder
  BinHex,           // the whole block buffered, then decoded
};

// The coding of a part's body from its Content-Type and Content-Transfer-Encoding. Without a
// transfer encoding a part is 7bit, except application/octet-stream (binary) and
// application/mac-binhex40 (BinHex); a multipart keeps only 7bit, 8bit and binary; 8bit,
// binary and unknown encodings are binary.
BodyCoding bodyCodingOf(BytesView contentType, BytesView transferEncoding);

// The Content-Type a part is given: its own when it has one; none outside MIME; otherwise
// message/rfc822 inside a multipart/digest container (`parentPart` is the index of the
// container in the message's parts, -1 at the top level) and text/plain everywhere else.
Bytes resolveContentType(BytesView contentType, const Message& message, int parentPart);

}  // namespace lettora::mime
