// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "mime/message_part.h"

namespace lettora::cli {

// The SHA-256 digest of an attachment's content in lower-case hexadecimal. Throws
// lettora::Error when the content cannot be read.
std::string sha256OfContent(const mime::AttachmentFile& attachment);

}  // namespace lettora::cli
