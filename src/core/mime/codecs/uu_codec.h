// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

#include "mime/codecs/block_lines.h"
#include "mime/codecs/byte_sink.h"
#include "mime/codecs/table_codec.h"
#include "mime/codecs/transfer_decoder.h"

namespace lettora::mime {

// The two line-oriented encodings of a "begin ... end" block in plain text.
enum class UuScheme { Uuencode, Xxencode };

// "UUE" or "XXE", the transfer name an attachment of the scheme carries.
std::string_view codingType(UuScheme scheme);

struct UuSchemeChoice {
  UuScheme scheme = UuScheme::Uuencode;
  DecodeStatus status;  // failed with "Unrecognized UUE encoding scheme."
};

// The scheme of a block, told by the first character of its first encoded line: a space to "U"
// is uuencoding, "h" (45 bytes in the xxencode alphabet) xxencoding, anything else unknown.
UuSchemeChoice chooseUuScheme(BytesView firstLine);

// Decodes the encoded lines of a block, one line per call. The first character's value is the
// byte count n; the rest of the line, padded with spaces to (n + 2) / 3 * 4 characters when
// shorter, is decoded in groups of four and the first n bytes are written.
class UuDecoder {
 public:
  explicit UuDecoder(UuScheme scheme);

  void begin(ByteSink& sink) { m_sink = &sink; }
  void decodeLine(BytesView line);

 private:
  const SixBitAlphabet& m_alphabet;
  ByteSink* m_sink = nullptr;
  Bytes m_padded;
  Bytes m_decoded;
};

// Writes a block: "begin 660 " and the file name, lines of up to 45 bytes (their length
// character, then the groups; a short group is filled with the zero character), a line holding
// only the zero character, and "end"; every line ends with CR LF.
class UuEncoder {
 public:
  static constexpr std::size_t kBytesPerLine = 45;

  explicit UuEncoder(UuScheme scheme);

  void begin(ByteSink& sink, BytesView fileName);
  void encode(BytesView bytes);
  void end();

 private:
  // One line: the length character, then the groups.
  struct LineMaker {
    const SixBitAlphabet& alphabet;
    void operator()(Bytes& lines, const unsigned char* bytes, std::size_t size) const;
  };

  const SixBitAlphabet& m_alphabet;
  ByteSink* m_sink = nullptr;
  BlockLines<kBytesPerLine> m_lines;
};

}  // namespace lettora::mime
