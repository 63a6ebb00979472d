// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "mime/codecs/transfer_decoder.h"

namespace lettora::mime {

// The CRC of BinHex 4.0 (CCITT polynomial 0x1021, start value 0), continued from `crc`.
std::uint16_t binHexCrc(BytesView bytes, std::uint16_t crc = 0);

// BinHex 4.0 decoding of a whole buffered block: decode() only collects the text, end()
// decodes what stands between the first ":" and the next one (CR and LF removed, a trailing
// incomplete group ignored), expands the runs (0x90 0x00 is a literal 0x90; 0x90 n repeats the
// byte before it to n times in all), reads the header and writes the data fork, or the
// resource fork when the data fork is empty. Checksums are not verified. Without either colon
// end() writes nothing and fails; the collected text stays available for the caller to keep.
class BinHexDecoder final : public TransferDecoder {
 public:
  void begin(ByteSink& sink) override;
  void decode(BytesView chunk) override { m_text.append(chunk); }
  [[nodiscard]] DecodeStatus end() override;

  // The text collected since begin(), undecoded.
  const Bytes& collectedText() const { return m_text; }

 private:
  ByteSink* m_sink = nullptr;
  Bytes m_text;
};

// BinHex 4.0 encoding of one file: the line "(This file must be converted with BinHex 4.0)",
// then, between ":" characters and in lines of 64 characters, the header (the file name, at
// most 255 bytes; version 0; type and creator of four spaces; flags 0; the data length; an
// empty resource fork) with its CRC, the data fork with its CRC and the empty resource fork's
// CRC. A 0x90 in that stream is written 0x90 0x00; runs are not compressed. The header holds
// the data length, so it is given to begin() and encode() must supply exactly that many bytes.
class BinHexEncoder {
 public:
  static constexpr std::size_t kLineLength = 64;

  // Throws lettora::Error "Data passed to TMimeEncoderBinHex4.Encode is missing a filename"
  // for an empty name. `fileName` is already in the legacy code page.
  void begin(ByteSink& sink, BytesView fileName, std::uint32_t dataLength);
  void encode(BytesView bytes);
  void end();

 private:
  // Escapes 0x90 and appends the stream bytes to the pending 6-bit groups.
  void appendStream(BytesView bytes);
  void putCharacter(char c);
  void flush();

  ByteSink* m_sink = nullptr;
  std::uint32_t m_dataLength = 0;
  std::uint32_t m_dataWritten = 0;
  std::uint16_t m_dataCrc = 0;
  unsigned char m_group[3] = {};
  std::size_t m_groupSize = 0;
  std::size_t m_column = 0;
  Bytes m_encoded;
};

}  // namespace lettora::mime
