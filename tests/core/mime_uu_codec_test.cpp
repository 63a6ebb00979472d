// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/codec_io.h"
#include "fixtures/row_name.h"
#include "mime/codecs/uu_codec.h"

namespace lettora::mime {

// Found by GoogleTest through the namespace of UuScheme.
void PrintTo(UuScheme scheme, std::ostream* os) {
  *os << codingType(scheme);
}

namespace {

struct SchemeCase : fixtures::NamedRow {
  BytesView firstLine;
  bool recognised;
  UuScheme scheme;
};

class UuSchemeChoosing : public testing::TestWithParam<SchemeCase> {};

TEST_P(UuSchemeChoosing, GoesByTheFirstCharacter) {
  const UuSchemeChoice choice = chooseUuScheme(GetParam().firstLine);
  if (GetParam().recognised) {
    EXPECT_TRUE(choice.status.ok());
    EXPECT_EQ(choice.scheme, GetParam().scheme);
  } else {
    EXPECT_EQ(choice.status.message(), "Unrecognized UUE encoding scheme.");
  }
}

INSTANTIATE_TEST_SUITE_P(
    FirstLines, UuSchemeChoosing,
    testing::Values(SchemeCase{"FullUuLine", "M9V%T", true, UuScheme::Uuencode},
                    SchemeCase{"Space", " ", true, UuScheme::Uuencode},
                    SchemeCase{"CapitalU", "U", true, UuScheme::Uuencode},
                    SchemeCase{"FullXxLine", "h5VZ", true, UuScheme::Xxencode},
                    SchemeCase{"ShortXxLineLooksUu", "-Ek++", true, UuScheme::Uuencode},
                    SchemeCase{"CapitalV", "V123", false, UuScheme::Uuencode},
                    SchemeCase{"GraveAccent", "`", false, UuScheme::Uuencode},
                    SchemeCase{"LowerCaseOther", "g123", false, UuScheme::Uuencode},
                    SchemeCase{"EmptyLine", "", false, UuScheme::Uuencode}),
    fixtures::rowName<SchemeCase>);

struct UuLineCase : fixtures::NamedRow {
  UuScheme scheme;
  BytesView line;
  Bytes expected;
};

class UuLineDecoding : public testing::TestWithParam<UuLineCase> {};

TEST_P(UuLineDecoding, WritesTheCountedBytes) {
  Bytes out;
  BufferSink sink(out);
  UuDecoder decoder(GetParam().scheme);
  decoder.begin(sink);
  decoder.decodeLine(GetParam().line);
  EXPECT_EQ(out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UuLineDecoding,
    testing::Values(UuLineCase{"UuWholeGroup", UuScheme::Uuencode, "#0V%T", "Cat"},
                    UuLineCase{"UuCountCutsTheGroup", UuScheme::Uuencode, "!0V%T", "C"},
                    UuLineCase{"UuGraveIsZero", UuScheme::Uuencode, "#````", Bytes(3, '\0')},
                    UuLineCase{"UuSpaceIsZero", UuScheme::Uuencode, "#    ", Bytes(3, '\0')},
                    // Trailing spaces cut off by a mail program come back as padding.
                    UuLineCase{"UuShortLinePadded", UuScheme::Uuencode, "#0V", Bytes("C`\0", 3)},
                    UuLineCase{"UuFillLine", UuScheme::Uuencode, "`", ""},
                    UuLineCase{"UuEmptyLine", UuScheme::Uuencode, "", ""},
                    UuLineCase{"XxWholeGroup", UuScheme::Xxencode, "1Eq3o", "Cat"},
                    // A space is outside the xxencode alphabet, so padding brings in the value 255.
                    UuLineCase{"XxShortLinePadded", UuScheme::Xxencode, "1Eq", "Co\xFF"},
                    UuLineCase{"XxFillLine", UuScheme::Xxencode, "+", ""}),
    fixtures::rowName<UuLineCase>);

Bytes uuEncode(UuScheme scheme, BytesView fileName, const std::vector<BytesView>& pieces) {
  Bytes out;
  BufferSink sink(out);
  UuEncoder encoder(scheme);
  encoder.begin(sink, fileName);
  for (BytesView piece : pieces) encoder.encode(piece);
  encoder.end();
  return out;
}

struct UuLayoutCase : fixtures::NamedRow {
  UuScheme scheme;
  Bytes expected;
};

class UuEncoding : public testing::TestWithParam<UuLayoutCase> {};

// 45 zero bytes fill one line; "Cat" and "C" make a short line whose last group is filled with
// the zero character.
TEST_P(UuEncoding, WritesBeginLinesFillAndEnd) {
  const Bytes data = Bytes(45, '\0') + "CatC";
  EXPECT_EQ(uuEncode(GetParam().scheme, "f.bin", {data}), GetParam().expected);
  EXPECT_EQ(uuEncode(GetParam().scheme, "f.bin", fixtures::randomPieces(data, 6, 1)),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Schemes, UuEncoding,
                         testing::Values(UuLayoutCase{"Uuencode", UuScheme::Uuencode,
                                                      "begin 660 f.bin\r\nM" + Bytes(60, '`') +
                                                          "\r\n$0V%T0P``\r\n`\r\nend\r\n"},
                                         UuLayoutCase{"Xxencode", UuScheme::Xxencode,
                                                      "begin 660 f.bin\r\nh" + Bytes(60, '+') +
                                                          "\r\n2Eq3oEk++\r\n+\r\nend\r\n"}),
                         fixtures::rowName<UuLayoutCase>);

class UuRoundTrip : public testing::TestWithParam<UuScheme> {};

// Reads a block back the way a body reader does: the scheme from the first encoded line, then
// every line up to "end" except the fill line. The first line is a full one: a shorter first
// line of an xxencoded block does not start with "h" and is not taken for xxencoding.
TEST_P(UuRoundTrip, RandomDataComesBack) {
  for (std::size_t size : {45u, 46u, 89u, 90u, 1000u}) {
    const Bytes data = fixtures::randomBytes(size, static_cast<std::uint32_t>(size));
    const Bytes encoded = uuEncode(GetParam(), "data.bin", {data});
    const std::vector<BytesView> lines = fixtures::crlfLines(encoded);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "begin 660 data.bin");
    const UuSchemeChoice choice = chooseUuScheme(lines[1]);
    ASSERT_TRUE(choice.status.ok()) << size;
    EXPECT_EQ(choice.scheme, GetParam());

    Bytes out;
    BufferSink sink(out);
    UuDecoder decoder(choice.scheme);
    decoder.begin(sink);
    const BytesView fill = lines[lines.size() - 2];
    for (std::size_t i = 1; lines[i] != "end"; ++i) {
      if (lines[i] != fill) decoder.decodeLine(lines[i]);
    }
    EXPECT_EQ(out, data) << size;
  }
}

INSTANTIATE_TEST_SUITE_P(Schemes, UuRoundTrip,
                         testing::Values(UuScheme::Uuencode, UuScheme::Xxencode),
                         [](const auto& info) { return Bytes(codingType(info.param)); });

}  // namespace
}  // namespace lettora::mime
