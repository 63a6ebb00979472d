// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mime/codecs/uu_codec.h"
#include "mime/header_encoding.h"
#include "mime/line_sink.h"
#include "mime/message_part.h"

namespace lettora::mime {

// The layouts of one part of a written message. Each first fills the defaults the layout needs
// into the part (content type, transfer encoding, disposition), then writes the part's header
// lines, an empty line and the content.

// Text content in its charset, quoted-printable or base64 encoded for those transfer encodings.
// The caller ends the part with an empty line.
void writeTextPart(LineSink& out, TextPart& part, const HeaderEncoding& headerEncoding);

// Content streamed from the attachment's file (empty when it was only counted), followed by an
// empty line. Throws lettora::Error when the file cannot be read, or for a BinHex attachment
// without file name.
void writeAttachmentPart(LineSink& out, AttachmentFile& part, const HeaderEncoding& headerEncoding);

// The attachment as a "begin 660 name" ... "end" block inside plain text.
void writeUuencodedAttachment(LineSink& out, const AttachmentFile& part, UuScheme scheme);

}  // namespace lettora::mime
