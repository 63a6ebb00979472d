// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/body_text_writer.h"

#include <algorithm>

#include "mime/codecs/base64.h"
#include "mime/codecs/quoted_printable.h"
#include "text/charsets.h"

namespace lettora::mime {
namespace {

// Converts text lines to a charset and hands them to a line sink, either directly or through a
// transfer encoder. Callers can first check whether a charset carries the text, then write with
// the matching encoding.
template <class Encoder>
void encodeLines(Encoder& encoder, LineSink& out, const TextLines& lines,
                 const text::TextEncoding& encoding) {
  encoder.begin(out);
  // The line break is converted with the text: in UTF-16 it is four bytes.
  for (const auto& line : lines) encoder.encode(encoding.encode(std::string(line) + "\r\n"));
  encoder.end();
}

}  // namespace

Bytes charsetForText(BytesView charset, const TextLines& lines) {
  const text::TextEncoding& encoding = text::encodingForCharset(charset);
  // A line fits when it survives the round trip; a Cyrillic letter under windows-1252 does not
  // come back the same. With no lines at all, the given charset is kept.
  const bool fits = std::ranges::all_of(
      lines, [&](std::string_view line) { return encoding.decode(encoding.encode(line)) == line; });
  return fits ? Bytes(charset) : Bytes("UTF-8");
}

bool hasNonAsciiText(const TextLines& lines) {
  return std::ranges::any_of(lines, [](std::string_view line) {
    // Where char is signed, the bytes of a non-ASCII character are negative, so without the cast
    // the comparison would miss them.
    return std::ranges::any_of(line, [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
  });
}

void writeTextLines(LineSink& out, const TextLines& lines, const text::TextEncoding& encoding) {
  for (const auto& line : lines) out.writeLine(encoding.encode(line));
}

void writeEncodedText(LineSink& out, const TextLines& lines, const text::TextEncoding& encoding,
                      bool base64) {
  if (base64) {
    Base64Encoder encoder;
    encodeLines(encoder, out, lines, encoding);
  } else {
    QuotedPrintableEncoder encoder;
    encodeLines(encoder, out, lines, encoding);
  }
}

}  // namespace lettora::mime
