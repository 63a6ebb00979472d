// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "mime/codecs/block_lines.h"
#include "mime/codecs/transfer_decoder.h"

namespace lettora::mime {

// Base64 decoding line by line. Each chunk is appended to the up to three characters left from
// the previous one and the whole groups of four are decoded; white space is not skipped. When
// the last character of those groups is "=", the last decoded byte is dropped, and one more
// when the character before is "=" too. end() pads what is left with "=" to a group and
// decodes it the same way.
class Base64Decoder final : public TransferDecoder {
 public:
  void begin(ByteSink& sink) override;
  void decode(BytesView chunk) override;
  DecodeStatus end() override;

 private:
  ByteSink* m_sink = nullptr;
  // Set when the sink only counts: the decoded size follows from the characters alone.
  CountingSink* m_counter = nullptr;
  char m_remainder[4] = {};
  std::size_t m_remainderSize = 0;
  Bytes m_decoded;
};

// Base64 encoding in lines of 57 input bytes, 76 characters, each ended by CR LF.
class Base64Encoder {
 public:
  static constexpr std::size_t kBytesPerLine = 57;

  void begin(ByteSink& sink);
  void encode(BytesView bytes);
  // Writes the last, shorter line with "=" fill.
  void end();

 private:
  ByteSink* m_sink = nullptr;
  BlockLines<kBytesPerLine> m_lines;
};

}  // namespace lettora::mime
