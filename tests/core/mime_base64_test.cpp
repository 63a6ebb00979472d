// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/codec_io.h"
#include "fixtures/row_name.h"
#include "mime/codecs/base64.h"

namespace lettora::mime {
namespace {

using fixtures::decodeChunks;

struct Base64DecodeCase : fixtures::NamedRow {
  std::vector<BytesView> lines;
  Bytes expected;
};

class Base64Decoding : public testing::TestWithParam<Base64DecodeCase> {};

// The number of bytes decoding into a CountingSink reports, which it knows without decoding.
std::uint64_t countDecoded(const std::vector<BytesView>& chunks) {
  Base64Decoder decoder;
  CountingSink sink;
  decoder.begin(sink);
  for (const auto chunk : chunks) decoder.decode(chunk);
  EXPECT_TRUE(decoder.end().ok());
  return sink.count();
}

TEST_P(Base64Decoding, FollowsTheLineByLineRules) {
  Base64Decoder decoder;
  EXPECT_EQ(decodeChunks(decoder, GetParam().lines), GetParam().expected);
  EXPECT_EQ(countDecoded(GetParam().lines), GetParam().expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Base64Decoding,
    testing::Values(
        Base64DecodeCase{"PaddedLastLine", {"QUJD", "RA=="}, "ABCD"},
        Base64DecodeCase{"GroupSpansLines", {"Zm9", "vYmFy"}, "foobar"},
        Base64DecodeCase{"EndPadsTwoLeft", {"Zm9vYg"}, "foob"},
        Base64DecodeCase{"EndPadsThreeLeft", {"Zm9vYmE"}, "fooba"},
        // One character left over is padded to "R===", whose "=" count as 255.
        Base64DecodeCase{"EndPadsOneLeft", {"QUJDR"}, "ABCG"},
        // Each line's own padding counts: concatenated padded pieces decode piece by piece.
        Base64DecodeCase{"PaddedLinesInSequence", {"QQ==", "QkM="}, "ABC"},
        Base64DecodeCase{"FillCharactersSpanLines", {"QQ=", "="}, "A"},
        // Only the end of the decoded groups is looked at; the rest waits for the next line.
        Base64DecodeCase{"FillBeforeRemainder", {"QQ==QQ"}, "AA"},
        // White space is not skipped: a space has the value 255 in the arithmetic.
        Base64DecodeCase{"SpaceIsNotSkipped", {"Zm9v YmFy"}, "foo\xFD\x89\x85\xCB"},
        Base64DecodeCase{"NothingFed", {}, ""}),
    fixtures::rowName<Base64DecodeCase>);

TEST(Base64Decoder, BeginForgetsTheRemainderOfThePreviousPart) {
  Base64Decoder decoder;
  Bytes first;
  BufferSink firstSink(first);
  decoder.begin(firstSink);
  decoder.decode("QUJDR");  // "R" is left over and never ended
  EXPECT_EQ(fixtures::decodeChunks(decoder, {"QUJD"}), "ABC");
}

TEST(Base64Decoder, CountingGivesTheDecodedSizeOfAnyText) {
  // Damaged text too: "=" anywhere, characters outside the alphabet, pieces of any length.
  const Bytes alphabet = "QUJDRA==Zm9v YmFy\r\n=*";
  const Bytes noise = fixtures::randomBytes(20000, 7);
  Bytes text;
  for (const char c : noise) text += alphabet[static_cast<unsigned char>(c) % alphabet.size()];
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    const auto pieces = fixtures::randomPieces(text, 700, seed);
    Base64Decoder decoder;
    EXPECT_EQ(countDecoded(pieces), decodeChunks(decoder, pieces).size()) << seed;
  }
}

struct Base64EncodeCase : fixtures::NamedRow {
  Bytes input;
  Bytes expected;
};

class Base64Encoding : public testing::TestWithParam<Base64EncodeCase> {};

TEST_P(Base64Encoding, WritesLinesOf76Characters) {
  Bytes out;
  BufferSink sink(out);
  Base64Encoder encoder;
  encoder.begin(sink);
  encoder.encode(GetParam().input);
  encoder.end();
  EXPECT_EQ(out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Base64Encoding,
    testing::Values(Base64EncodeCase{"Empty", "", ""}, Base64EncodeCase{"OneByte", "f", "Zg==\r\n"},
                    Base64EncodeCase{"TwoBytes", "fo", "Zm8=\r\n"},
                    Base64EncodeCase{"ThreeBytes", "foo", "Zm9v\r\n"},
                    Base64EncodeCase{"FullLine", Bytes(57, '\0'), Bytes(76, 'A') + "\r\n"},
                    Base64EncodeCase{"FullLineAndOneByte", Bytes(58, '\0'),
                                     Bytes(76, 'A') + "\r\nAA==\r\n"}),
    fixtures::rowName<Base64EncodeCase>);

TEST(Base64Encoder, PiecesOfAnySizeGiveTheSameLines) {
  const Bytes data = fixtures::randomBytes(1000, 7);
  Bytes whole, pieces;
  BufferSink wholeSink(whole), piecesSink(pieces);
  Base64Encoder encoder;
  encoder.begin(wholeSink);
  encoder.encode(data);
  encoder.end();
  encoder.begin(piecesSink);
  for (BytesView piece : fixtures::randomPieces(data, 40, 8)) encoder.encode(piece);
  encoder.end();
  EXPECT_EQ(pieces, whole);
}

TEST(Base64RoundTrip, RandomDataSurvivesLinesAndArbitraryCuts) {
  for (std::size_t size : {0u, 1u, 2u, 56u, 57u, 58u, 114u, 4099u}) {
    const Bytes data = fixtures::randomBytes(size, static_cast<std::uint32_t>(size));
    Bytes encoded;
    BufferSink sink(encoded);
    Base64Encoder encoder;
    encoder.begin(sink);
    encoder.encode(data);
    encoder.end();
    Base64Decoder decoder;
    EXPECT_EQ(decodeChunks(decoder, fixtures::crlfLines(encoded)), data) << size;
    Bytes joined;
    for (BytesView line : fixtures::crlfLines(encoded)) joined += line;
    EXPECT_EQ(decodeChunks(decoder, fixtures::randomPieces(joined, 30, 3)), data) << size;
  }
}

}  // namespace
}  // namespace lettora::mime
