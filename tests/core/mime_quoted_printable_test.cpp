// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/codec_io.h"
#include "fixtures/row_name.h"
#include "mime/codecs/quoted_printable.h"

namespace lettora::mime {
namespace {

// Checks the quoted-printable decoder and encoder against fixed rows and then against each other.
// Decoding rows list the chunks handed to the decoder one after another, and encoding rows are run
// twice, as one piece and byte by byte, with the same expected text. The round trip joins both
// halves: encodeQp writes random data, decodeQpLines feeds it back line by line, and the result
// must equal the input with its line ends turned into CR LF.
struct QpDecodeCase : fixtures::NamedRow {
  // These are views, which the rows below point at string literals. A row built from a temporary
  // Bytes would leave them dangling.
  std::vector<BytesView> chunks;
  Bytes expected;
};

class QuotedPrintableDecoding : public testing::TestWithParam<QpDecodeCase> {};

TEST_P(QuotedPrintableDecoding, DecodesEachChunkOnItsOwn) {
  QuotedPrintableDecoder decoder;
  EXPECT_EQ(fixtures::decodeChunks(decoder, GetParam().chunks), GetParam().expected);
}

// A chunk is a unit of its own: "abc=" followed by "d" gives "abcd", the equals sign never waiting
// for digits from the next chunk. Plain blanks before a line end go, but "a=20" keeps its space
// because it was escaped. Broken escapes lose as little as possible: "=4G" becomes byte 4 and G,
// and "=G1" loses only the equals sign.
INSTANTIATE_TEST_SUITE_P(
    Chunks, QuotedPrintableDecoding,
    testing::Values(
        QpDecodeCase{"SoftBreakJoinsLines", {"caf=C3=A9=\r\n", "s\r\n"}, "caf\xC3\xA9s\r\n"},
        QpDecodeCase{"SoftBreakWithBareLf", {"ab=\n", "c\r\n"}, "abc\r\n"},
        QpDecodeCase{"SoftBreakSkipsAtMostTwo", {"a=\n\n\n"}, "a\n"},
        QpDecodeCase{"LowerCaseHex", {"=c3=a9"}, "\xC3\xA9"},
        QpDecodeCase{"OneHexDigitMakesAByte", {"=4G\r\n"}, "\x04G\r\n"},
        QpDecodeCase{"NoHexDigitDropsTheEquals", {"x=G1\r\n"}, "xG1\r\n"},
        QpDecodeCase{"EqualsAtChunkEnd", {"abc=", "d"}, "abcd"},
        QpDecodeCase{"TrailingBlanksGo", {"abc \t \r\n"}, "abc\r\n"},
        QpDecodeCase{"BlanksAmongLineEndsGo", {"abc \r \n"}, "abc\r\n"},
        QpDecodeCase{"InnerBlanksStay", {"a \tb\r\n"}, "a \tb\r\n"},
        QpDecodeCase{"BlankBeforeSoftBreakGoes", {"a= \r\n", "b\r\n"}, "ab\r\n"},
        QpDecodeCase{"EscapedSpaceAtLineEnd", {"a=20\r\n"}, "a \r\n"},
        QpDecodeCase{"EscapedSpaceBeforeBareLf", {"a=20\n"}, "a \r\n"},
        QpDecodeCase{"EscapedSpaceInLine", {"a=20b"}, "a b"},
        QpDecodeCase{"EightBitPassesThrough", {"\xE9t\xE9\r\n"}, "\xE9t\xE9\r\n"},
        QpDecodeCase{"EscapedEquals", {"1+1=3D2"}, "1+1=2"}),
    fixtures::rowName<QpDecodeCase>);

Bytes encodeQp(const std::vector<BytesView>& pieces) {
  Bytes out;
  BufferSink sink(out);
  QuotedPrintableEncoder encoder;
  encoder.begin(sink);
  for (BytesView piece : pieces) encoder.encode(piece);
  // Without end() the last line would stay open: only here is it known that no more input follows,
  // so "abc" gets its CR LF now. Empty input gets none.
  encoder.end();
  return out;
}

struct QpEncodeCase : fixtures::NamedRow {
  Bytes input;
  Bytes expected;
};

class QuotedPrintableEncoding : public testing::TestWithParam<QpEncodeCase> {};

TEST_P(QuotedPrintableEncoding, WritesTheLineLayout) {
  EXPECT_EQ(encodeQp({GetParam().input}), GetParam().expected);
}

// Some bytes can't be written until the next one is known: a CR vanishes into a line end before LF
// but becomes =0D before "b", and a blank is escaped only when the line ends after it. Feeding
// single bytes puts a piece border at each such place.
TEST_P(QuotedPrintableEncoding, GivesTheSameWhenFedByteByByte) {
  std::vector<BytesView> bytes;
  const Bytes& input = GetParam().input;
  // The substr is taken from a view so that the pieces point into the row's input; substr on the
  // Bytes itself would return a temporary that is gone after the statement.
  for (std::size_t i = 0; i < input.size(); ++i) bytes.push_back(BytesView(input).substr(i, 1));
  EXPECT_EQ(encodeQp(bytes), GetParam().expected);
}

// An escape is never split by the soft break: 69 letters and =E9 make 72 characters before the
// break comes. A dot is escaped only where a line starts, which includes the line after a soft
// break, so ".a." becomes "=2Ea.".
INSTANTIATE_TEST_SUITE_P(
    Layouts, QuotedPrintableEncoding,
    testing::Values(
        QpEncodeCase{"Empty", "", ""}, QpEncodeCase{"LastLineWithoutLf", "abc", "abc\r\n"},
        QpEncodeCase{"LfAndCrLfBothEndLines", "a\nb\r\n\n", "a\r\nb\r\n\r\n"},
        QpEncodeCase{"LoneCrIsEscaped", "a\rb\n", "a=0Db\r\n"},
        QpEncodeCase{"EqualsAndEightBit", "x=\xE9\x01", "x=3D=E9=01\r\n"},
        QpEncodeCase{"DotStartingALine", ".a.\n.\n", "=2Ea.\r\n=2E\r\n"},
        QpEncodeCase{"TrailingBlanksEscaped", "a b \nc\t\r\n \n", "a b=20\r\nc=09\r\n=20\r\n"},
        QpEncodeCase{"BlankBeforeLoneCr", "a \rb", "a =0Db\r\n"},
        QpEncodeCase{"BlankThenCrAtEnd", "a \r", "a =0D\r\n"},
        QpEncodeCase{"SoftBreakAt70", Bytes(100, 'a'),
                     Bytes(70, 'a') + "=\r\n" + Bytes(30, 'a') + "\r\n"},
        QpEncodeCase{"EscapeCrossing70", Bytes(69, 'a') + "\xE9z",
                     Bytes(69, 'a') + "=E9=\r\nz\r\n"},
        QpEncodeCase{"DotAfterSoftBreak", Bytes(70, 'a') + ".", Bytes(70, 'a') + "=\r\n=2E\r\n"},
        // The soft break follows whenever 70 characters are reached, also at a line's end.
        QpEncodeCase{"LineOfExactly70", Bytes(70, 'a') + "\n", Bytes(70, 'a') + "=\r\n\r\n"}),
    fixtures::rowName<QpEncodeCase>);

// What the body reader does with an encoded body: one line at a time, its CR LF restored.
Bytes decodeQpLines(BytesView encoded) {
  std::vector<Bytes> lines;
  for (BytesView line : fixtures::crlfLines(encoded)) lines.push_back(Bytes(line) + "\r\n");
  QuotedPrintableDecoder decoder;
  // The views are made only after the last push_back, since a growing vector may move its strings
  // and leave earlier views dangling.
  return fixtures::decodeChunks(decoder, std::vector<BytesView>(lines.begin(), lines.end()));
}

TEST(QuotedPrintableRoundTrip, RandomBytesComeBackWithCrLfLineEnds) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    // The sizes run from 300 to 6000 bytes. In the loop below, steps of 37 take i % 5 through 0,
    // 2, 4, 1 and 3, so all five characters get planted.
    Bytes data = fixtures::randomBytes(300 * seed, seed);
    // Lines and blanks often enough that line ends and trailing blanks are exercised.
    for (std::size_t i = 0; i < data.size(); i += 37) data[i] = "\n \t\r."[i % 5];
    Bytes expected;
    for (std::size_t i = 0; i < data.size(); ++i) {
      // The LF that follows writes the whole CR LF. Keeping this CR as well would expect CR CR LF;
      // a CR without LF is data and stays.
      if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') continue;
      expected += data[i] == '\n' ? Bytes("\r\n") : Bytes(1, data[i]);
    }
    // The encoder closes an unfinished last line, so the decoded text has a line end that the data
    // lacked.
    if (!data.empty() && data.back() != '\n') expected += "\r\n";

    const Bytes encoded = encodeQp({data});
    // 76 is the line limit of quoted-printable, counted without the CR LF. A line of 69 letters,
    // an escape and the soft break's equals sign comes to 73.
    for (BytesView line : fixtures::crlfLines(encoded)) ASSERT_LE(line.size(), 76u) << seed;
    EXPECT_EQ(decodeQpLines(encoded), expected) << seed;
  }
}

}  // namespace
}  // namespace lettora::mime
