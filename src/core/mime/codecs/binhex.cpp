// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/codecs/binhex.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "error.h"
#include "mime/codecs/table_codec.h"

namespace lettora::mime {
namespace {

// Converts between BinHex 4.0 text and the file inside it. Decoding happens in one go in
// BinHexDecoder::end(): the text between the colons becomes bytes, and RunExpander hands these out
// strictly front to back, so header fields must be read or skipped in stream order. Encoding
// streams: begin() writes the header, encode() adds data and continues its CRC, and end() adds the
// CRCs and the closing colon. Encoded bytes pass through appendStream(), which escapes and groups
// them, and putCharacter(), which breaks the lines.
constexpr unsigned char kRunMarker = 0x90;

constexpr std::array<std::uint16_t, 256> makeCrcTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned crc = i << 8;
    // Entry i is the CRC of the single byte i. For i = 1, seven shifts turn 0x100 into 0x8000 and
    // the eighth gives 0x10000 ^ 0x1021; the cast below drops the bits above the sixteenth,
    // leaving 0x1021.
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
    table[i] = static_cast<std::uint16_t>(crc);
  }
  return table;
}

constexpr std::array<std::uint16_t, 256> kCrcTable = makeCrcTable();

// The run-length expanded bytes of the decoded stream, read front to back. Expansion is lazy:
// a damaged stream of runs may stand for far more bytes than are ever written.
class RunExpander {
 public:
  explicit RunExpander(BytesView stream)
      : m_in(reinterpret_cast<const unsigned char*>(stream.data())), m_end(m_in + stream.size()) {}

  // Fills `out` with up to `size` bytes; fewer when the stream runs out.
  std::size_t read(char* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      if (m_repeats > 0) {
        // A run longer than the space left in `out` stays in m_repeats and continues in the next
        // read().
        const std::size_t n = std::min<std::size_t>(m_repeats, size - done);
        std::fill_n(out + done, n, static_cast<char>(m_last));
        m_repeats -= static_cast<unsigned>(n);
        done += n;
        continue;
      }
      if (m_in == m_end) break;
      const unsigned char c = *m_in++;
      if (c != kRunMarker) {
        out[done++] = static_cast<char>(m_last = c);
        m_hasLast = true;
      } else if (m_in != m_end) {
        const unsigned char count = *m_in++;
        if (count == 0) {
          out[done++] = static_cast<char>(m_last = kRunMarker);
          m_hasLast = true;
        } else if (m_hasLast) {
          // The byte itself is already out, so 0x41 0x90 0x05 adds four copies and makes five in
          // all. A count of 1 adds none, and a run with no byte before it is dropped.
          m_repeats = count - 1u;
        }
      }
    }
    return done;
  }

  // Reads a big-endian number of at most 4 bytes, the size of the buffer. When the stream ends
  // early, the value is built from the bytes that were there, and is 0 for none.
  std::uint32_t readNumber(std::size_t bytes) {
    char buffer[4] = {};
    const std::size_t got = read(buffer, bytes);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < got; ++i)
      value = value << 8 | static_cast<unsigned char>(buffer[i]);
    return value;
  }

  void skip(std::size_t bytes) {
    char buffer[256];
    while (bytes > 0) {
      const std::size_t got = read(buffer, std::min(bytes, sizeof buffer));
      if (got == 0) return;
      bytes -= got;
    }
  }

 private:
  const unsigned char* m_in;
  const unsigned char* m_end;
  unsigned char m_last = 0;
  bool m_hasLast = false;
  unsigned m_repeats = 0;
};

// The 6-bit decoding of the text between the colons, CR and LF removed; whole groups only.
Bytes decodeSixBit(BytesView encoded) {
  Bytes characters;
  characters.reserve(encoded.size());
  for (char c : encoded) {
    if (c != '\r' && c != '\n') characters.push_back(c);
  }
  // Up to three characters at the end are ignored. In a stream from BinHexEncoder they hold only
  // zero bytes of the resource fork's CRC, so no file data is lost.
  const std::size_t groups = characters.size() / 4;
  Bytes bytes(groups * 3, '\0');
  kBinHexAlphabet.decodeGroups(characters.data(), groups, bytes.data());
  return bytes;
}

}  // namespace

std::uint16_t binHexCrc(BytesView bytes, std::uint16_t crc) {
  for (unsigned char c : bytes) {
    // The high byte of the CRC and the next byte choose the entry. Data passed in pieces gives the
    // same CRC as in one block, as long as each result is carried into the next call.
    crc = static_cast<std::uint16_t>((crc << 8) ^ kCrcTable[((crc >> 8) ^ c) & 0xFF]);
  }
  return crc;
}

void BinHexDecoder::begin(ByteSink& sink) {
  m_sink = &sink;
  m_text.clear();
}

DecodeStatus BinHexDecoder::end() {
  const std::size_t start = m_text.find(':');
  if (start == Bytes::npos) {
    return DecodeStatus::failed(
        "Block passed to TMimeDecoderBinHex4.Decode is missing a starting colon :");
  }
  const std::size_t stop = m_text.find(':', start + 1);
  if (stop == Bytes::npos) {
    return DecodeStatus::failed(
        "Block passed to TMimeDecoderBinHex4.Decode is missing a terminating colon :");
  }
  const Bytes stream = decodeSixBit(BytesView(m_text).substr(start + 1, stop - start - 1));
  RunExpander expander(stream);
  const std::size_t nameLength = expander.readNumber(1);
  expander.skip(nameLength + 1 + 4 + 4 + 2);  // name, version, type, creator, flags
  const std::uint32_t dataLength = expander.readNumber(4);
  const std::uint32_t resourceLength = expander.readNumber(4);
  expander.skip(2);  // header CRC
  std::uint64_t left = dataLength;
  if (dataLength == 0) {
    expander.skip(2);  // data CRC
    left = resourceLength;
  }
  Bytes block(64 * 1024, '\0');
  while (left > 0) {
    const std::size_t got = expander.read(
        block.data(), static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size())));
    // The length comes from the header and may exceed what the stream holds, so the loop has to
    // stop once nothing more can be read.
    if (got == 0) break;
    m_sink->write(BytesView(block.data(), got));
    left -= got;
  }
  return {};
}

void BinHexEncoder::begin(ByteSink& sink, BytesView fileName, std::uint32_t dataLength) {
  if (fileName.empty()) {
    throw Error("Data passed to TMimeEncoderBinHex4.Encode is missing a filename");
  }
  m_sink = &sink;
  m_dataLength = dataLength;
  m_dataWritten = 0;
  m_dataCrc = 0;
  m_groupSize = 0;
  m_column = 0;
  m_encoded.assign("(This file must be converted with BinHex 4.0)\r\n");
  putCharacter(':');

  fileName = fileName.substr(0, 255);
  Bytes header(1, static_cast<char>(fileName.size()));
  header.append(fileName);
  header.push_back('\0');     // version
  header.append("        ");  // type and creator
  header.append(2, '\0');     // flags
  for (int shift = 24; shift >= 0; shift -= 8)
    header.push_back(static_cast<char>(dataLength >> shift));
  header.append(4, '\0');  // resource fork length
  // The CRC covers the header before any 0x90 is escaped; for a 5-byte name that is 25 bytes.
  const std::uint16_t crc = binHexCrc(header);
  header.push_back(static_cast<char>(crc >> 8));
  header.push_back(static_cast<char>(crc & 0xFF));
  appendStream(header);
  flush();
}

void BinHexEncoder::putCharacter(char c) {
  // The break comes before the next character, not after the 64th, so a full last line is not
  // followed by an empty one. The opening colon counts too, which leaves 63 characters for the
  // first line.
  if (m_column == kLineLength) {
    m_encoded.append("\r\n");
    m_column = 0;
  }
  m_encoded.push_back(c);
  ++m_column;
}

void BinHexEncoder::appendStream(BytesView bytes) {
  auto push = [this](unsigned char c) {
    m_group[m_groupSize++] = c;
    if (m_groupSize < 3) return;
    char characters[4];
    kBinHexAlphabet.encodeGroups(m_group, 3, characters);
    for (char ch : characters) putCharacter(ch);
    m_groupSize = 0;
  };
  for (unsigned char c : bytes) {
    push(c);
    if (c == kRunMarker) push(0);
  }
}

void BinHexEncoder::flush() {
  if (!m_encoded.empty()) m_sink->write(m_encoded);
  m_encoded.clear();
}

void BinHexEncoder::encode(BytesView bytes) {
  m_dataWritten += static_cast<std::uint32_t>(bytes.size());
  m_dataCrc = binHexCrc(bytes, m_dataCrc);
  appendStream(bytes);
  flush();
}

void BinHexEncoder::end() {
  // The header with the length has already gone to the sink and cannot be corrected, so a mismatch
  // is an error.
  if (m_dataWritten != m_dataLength) {
    throw std::logic_error("BinHexEncoder: the data differs from the length in the header");
  }
  const char crcs[4] = {static_cast<char>(m_dataCrc >> 8), static_cast<char>(m_dataCrc & 0xFF), 0,
                        0};  // the empty resource fork's CRC is 0
  appendStream(BytesView(crcs, 4));
  if (m_groupSize > 0) {
    // The last group carries only as many characters as its bits need.
    char characters[4];
    kBinHexAlphabet.encodeGroups(m_group, m_groupSize, characters);
    // One pending byte needs 2 characters and two bytes need 3, hence one more than m_groupSize.
    for (std::size_t i = 0; i <= m_groupSize; ++i) putCharacter(characters[i]);
    m_groupSize = 0;
  }
  putCharacter(':');
  m_encoded.append("\r\n");
  flush();
}

}  // namespace lettora::mime
