// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "error.h"
#include "fixtures/codec_io.h"
#include "fixtures/row_name.h"
#include "mime/codecs/binhex.h"
#include "mime/codecs/table_codec.h"

namespace lettora::mime {
namespace {

using fixtures::binHexHeader;
using fixtures::binHexText;

// Feeds BinHex 4.0 text through the decoder and the encoder and compares the bytes that come out.
// Decode rows give the stream as it stands inside the text, with run codes still in it, and
// binHexText turns that into characters. The encoder test goes the other way: it strips the lines
// and colons, undoes the alphabet and compares with a stream put together by hand. binHexEncode
// serves that test and the round trip, which reads its output back with the decoder.
const Bytes kCrcs(4, '\0');  // not verified when reading

// The stream with every 0x90 written as the literal 0x90 0x00.
Bytes escapeMarkers(BytesView stream) {
  Bytes escaped;
  for (char c : stream) {
    escaped.push_back(c);
    // A 0x90 followed by a count is a run code, so the zero marks it as data. A length field 00 00
    // 00 90 becomes 00 00 00 90 00.
    if (c == '\x90') escaped.push_back('\0');
  }
  return escaped;
}

struct BinHexDecodeCase : fixtures::NamedRow {
  Bytes stream;  // the decoded stream, run codes included
  Bytes expected;
};

class BinHexDecoding : public testing::TestWithParam<BinHexDecodeCase> {};

TEST_P(BinHexDecoding, WritesTheExpandedFork) {
  // The banner and the trailing line must not reach the fork, which starts and ends with the
  // encoded stream.
  const Bytes text = "(This file must be converted with BinHex 4.0)\r\n" +
                     binHexText(GetParam().stream) + "trailing text\r\n";
  // One decoder serves both calls, so state left by the first would show in the second.
  BinHexDecoder decoder;
  // Line by line without line ends, as a body reader collects it, and in one piece.
  EXPECT_EQ(fixtures::decodeChunks(decoder, fixtures::crlfLines(text)), GetParam().expected);
  // This chunk still holds its CR LF pairs, which must not count as encoded characters.
  EXPECT_EQ(fixtures::decodeChunks(decoder, {text}), GetParam().expected);
}

// In RunExpands 41 90 05 stands for five "A" in all, so with "B" the fork has the declared 6
// bytes. The literal is split before "B" because "\x05B" would be read as the one byte 0x5B.
INSTANTIATE_TEST_SUITE_P(
    Streams, BinHexDecoding,
    testing::Values(
        BinHexDecodeCase{"DataFork", binHexHeader("a", 5, 0) + "hello" + kCrcs, "hello"},
        // The byte after a run shows where the run stops.
        BinHexDecodeCase{"RunExpands",
                         binHexHeader("a", 6, 0) +
                             "\x41\x90\x05"
                             "B" +
                             kCrcs,
                         "AAAAAB"},
        BinHexDecodeCase{"EscapedMarker", binHexHeader("a", 1, 0) + Bytes("\x90\x00", 2) + kCrcs,
                         "\x90"},
        BinHexDecodeCase{"RunOfEscapedMarker",
                         binHexHeader("a", 4, 0) + Bytes("\x90\x00\x90\x03", 4) + "B" + kCrcs,
                         "\x90\x90\x90"
                         "B"},
        // A data length of 144 holds a 0x90; the data is one run of 144 "x".
        BinHexDecodeCase{"MarkerInHeader",
                         escapeMarkers(binHexHeader("a", 0x90, 0)) + "x\x90\x90" + kCrcs,
                         Bytes(0x90, 'x')},
        BinHexDecodeCase{"ResourceForkWhenNoData",
                         binHexHeader("a", 0, 3) + Bytes(2, '\0') + "abc" + kCrcs, "abc"},
        BinHexDecodeCase{"DataForkBeforeResourceFork",
                         binHexHeader("a", 3, 2) + "abc" + Bytes(2, '\0') + "xy" + kCrcs, "abc"},
        // 27 bytes: three whole groups, so no fill bytes join the truncated fork.
        BinHexDecodeCase{"TruncatedDataFork", binHexHeader("a", 100, 0) + "hell", "hell"},
        BinHexDecodeCase{"TruncatedHeader", Bytes("\x05na", 3), ""}),
    fixtures::rowName<BinHexDecodeCase>);

struct ColonCase : fixtures::NamedRow {
  Bytes text;
  BytesView failure;
};

class BinHexColons : public testing::TestWithParam<ColonCase> {};

TEST_P(BinHexColons, MissingColonFailsWithoutWritingAndKeepsTheText) {
  Bytes out;
  BufferSink sink(out);
  BinHexDecoder decoder;
  decoder.begin(sink);
  decoder.decode(GetParam().text);
  // Damage comes back as the status of end(), not as an exception; decode() cannot yet know that a
  // colon will be missing.
  const DecodeStatus status = decoder.end();
  EXPECT_EQ(status.message(), GetParam().failure);
  EXPECT_EQ(out, "");
  // The text outlives the failed end(), so a caller can still keep it in place of the fork.
  EXPECT_EQ(decoder.collectedText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BinHexColons,
    testing::Values(
        ColonCase{"NoColon", "no BinHex here",
                  "Block passed to TMimeDecoderBinHex4.Decode is missing a starting colon :"},
        ColonCase{"OnlyTheStartingColon", ":!!!!",
                  "Block passed to TMimeDecoderBinHex4.Decode is missing a terminating colon :"}),
    fixtures::rowName<ColonCase>);

TEST(BinHexCrc, IsTheCcittCrcWithStartValueZero) {
  // 0x31C3 is the published check value for polynomial 0x1021 with start value 0; starting at
  // 0xFFFF would give 0x29B1.
  EXPECT_EQ(binHexCrc("123456789"), 0x31C3);
  // The second argument carries the CRC of the bytes before, so data that arrives in pieces gives
  // the same result.
  EXPECT_EQ(binHexCrc("6789", binHexCrc("12345")), 0x31C3);
}

Bytes binHexEncode(BytesView name, BytesView data) {
  Bytes out;
  BufferSink sink(out);
  BinHexEncoder encoder;
  // The size is needed up front because the header, which holds it, precedes the data.
  encoder.begin(sink, name, static_cast<std::uint32_t>(data.size()));
  for (BytesView piece : fixtures::randomPieces(data, 5, 2)) encoder.encode(piece);
  encoder.end();
  return out;
}

Bytes bigEndian16(std::uint16_t value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

TEST(BinHexEncoder, WritesTheHeaderForksAndCrcsIn64CharacterLines) {
  // 100 + 4 bytes make 104, the 0x68 in the header below. The long run of "d" is expected in full,
  // not as a run code.
  const Bytes data = Bytes(100, 'd') + "ab\x90z";
  const Bytes encoded = binHexEncode("notes.txt", data);
  const std::vector<BytesView> lines = fixtures::crlfLines(encoded);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "(This file must be converted with BinHex 4.0)");
  Bytes characters;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (i + 1 < lines.size()) {
      EXPECT_EQ(lines[i].size(), 64u) << i;
    }
    characters += lines[i];
  }
  ASSERT_EQ(characters.front(), ':');
  ASSERT_EQ(characters.back(), ':');
  characters = characters.substr(1, characters.size() - 2);

  Bytes header = Bytes(1, '\x09') + "notes.txt" + Bytes(1, '\0') + "        " + Bytes(2, '\0') +
                 Bytes("\0\0\0\x68\0\0\0\0", 8);
  header += bigEndian16(binHexCrc(header));
  // Escaping comes last: the CRCs cover the unescaped bytes, and a 0x90 inside a CRC is escaped
  // too. The two zeros are the CRC of the empty resource fork.
  const Bytes expected =
      escapeMarkers(header + data + bigEndian16(binHexCrc(data))) + Bytes(2, '\0');
  // The last group carries only the characters its bits need.
  EXPECT_EQ(characters.size(), (expected.size() * 8 + 5) / 6);
  // Only whole groups of four are decoded. For 140 bytes there would be 187 characters, hence 46
  // groups and 138 bytes to compare.
  Bytes stream(characters.size() / 4 * 3, '\0');
  kBinHexAlphabet.decodeGroups(characters.data(), characters.size() / 4, stream.data());
  EXPECT_EQ(stream, BytesView(expected).substr(0, stream.size()));
}

TEST(BinHexEncoder, RefusesAFileWithoutName) {
  Bytes out;
  BufferSink sink(out);
  BinHexEncoder encoder;
  try {
    encoder.begin(sink, "", 1);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Data passed to TMimeEncoderBinHex4.Encode is missing a filename");
  }
}

TEST(BinHexRoundTrip, RandomDataWithMarkersComesBack) {
  // 0 to 3 cover each remainder of a three-byte group, and 70000 needs more than 16 bits of the
  // length field.
  for (std::size_t size : {0u, 1u, 2u, 3u, 1000u, 70000u}) {
    const Bytes data = fixtures::randomBytes(size, static_cast<std::uint32_t>(size), 7);
    // A name longer than a BinHex header holds is cut to 255 bytes.
    for (const Bytes& name : {Bytes("file.bin"), Bytes(300, 'n')}) {
      BinHexDecoder decoder;
      const Bytes encoded = binHexEncode(name, data);
      EXPECT_EQ(fixtures::decodeChunks(decoder, fixtures::crlfLines(encoded)), data)
          << size << " " << name.size();
    }
  }
}

}  // namespace
}  // namespace lettora::mime
