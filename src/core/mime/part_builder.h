// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mime/body_reading.h"

namespace lettora::mime {

// Reads the body of a text part and adds it: in single-part mode as the message's body,
// otherwise as a TextPart at the end of the message's parts. `enclosingParent` is the parent
// part of the level the part stands in (before a multipart part opened its own level).
PartEnd addTextPart(BodyReading& reading, PartDecoder& decoder, int enclosingParent);

// Reads the body of an attachment into memory, or into its private temporary file when it is
// large (or only counts its bytes when the message keeps no attachment content), and adds the
// AttachmentFile.
PartEnd addAttachmentPart(BodyReading& reading, PartDecoder& decoder, int enclosingParent);

}  // namespace lettora::mime
