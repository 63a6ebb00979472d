// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "mime/message.h"
#include "text/case_insensitive_search.h"

namespace lettora::view {

// The body text of a parsed message: the lines of every text part in part order, each line
// ended by CR LF, after the Body lines when those are text (a message without parts, a message
// that is not MIME, whose uuencoded attachments are parts, a MIME message without text parts). With
// `images`, every inline-image reference "cid:" + Content-ID is replaced by the file:// URL of a
// file with the attachment's content (AttachmentFile::contentFile, written then); attachments
// without a Content-ID or without content are left alone.
std::string bodyText(const mime::Message& message, bool images);

// Whether bodyText(message, false) holds the search text. A search text that cannot span lines
// is looked for part by part, without putting the text together.
bool bodyTextHolds(const mime::Message& message, text::CaseInsensitiveSearch& search);

// The file:// URL of an absolute path, bytes outside the unreserved set percent-encoded.
std::string fileUrl(const std::filesystem::path& path);

}  // namespace lettora::view
