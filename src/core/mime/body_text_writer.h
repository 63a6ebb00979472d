// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "mime/line_sink.h"
#include "mime/text_lines.h"
#include "text/bytes.h"
#include "text/encoding.h"

namespace lettora::mime {

// The charset to declare for writing these text lines: `charset` when its encoding carries
// every line so that it reads back the same, otherwise "UTF-8". Text read with an untrusted or
// missing charset is UTF-8 or windows-1252 and often does not fit the label it came with.
Bytes charsetForText(BytesView charset, const TextLines& lines);

// True when the text holds a character above U+007F.
bool hasNonAsciiText(const TextLines& lines);

// Each line converted with `encoding`, as it is.
void writeTextLines(LineSink& out, const TextLines& lines, const text::TextEncoding& encoding);

// The text of the lines (each ended with CR LF) converted with `encoding` and written
// base64-encoded (`base64`) or quoted-printable.
void writeEncodedText(LineSink& out, const TextLines& lines, const text::TextEncoding& encoding,
                      bool base64);

}  // namespace lettora::mime
