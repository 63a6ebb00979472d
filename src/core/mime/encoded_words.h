// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/bytes.h"

namespace lettora::mime {

// Header text as the user reads it: every decodable RFC 2047 encoded word replaced by its text
// (adjacent encoded words joined, their bytes converted together when they share a charset),
// raw 8-bit text read as UTF-8 when valid, else windows-1252.
// The result is UTF-8; it never fails.
std::string decodeEncodedWords(BytesView value);
// The same for a value that is no longer needed: one that is already its own text (no encoded
// word, valid UTF-8) is taken over instead of copied.
std::string decodeEncodedWordsTaking(Bytes value);

// Header text for writing: the words that need it become encoded words in `charset` with the
// encoding letter 'B', 'Q' or '8'. `specials` are characters that force a word to be encoded.
Bytes encodeHeaderText(std::string_view text, std::string_view specials, char encoding,
                       std::string_view charset);

// The line with continuation breaks (CR LF and a space) inserted at spaces, tabs and commas
// outside double quotes, so that lines stay within `foldLength` where they can.
Bytes foldHeaderLine(BytesView line, std::size_t foldLength);

}  // namespace lettora::mime
