// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fixtures/row_name.h"
#include "mime/encoded_words.h"
#include "mime/header_list.h"

namespace lettora::mime {
namespace {

// Checks that encoded words in header text are decoded and written correctly and that long header
// lines are folded. Two tables drive decodeEncodedWords and encodeHeaderText, one test sends the
// encoder's output back through the decoder, and the last tests call foldHeaderLine with a width
// of 78. The unnamed namespace matters: the address tests define another DecodeCase with different
// fields in the same outer namespace.
struct DecodeCase : fixtures::NamedRow {
  const char* value;
  const char* text;
};

class DecodeEncodedWords : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeEncodedWords, GivesTheText) {
  EXPECT_EQ(decodeEncodedWords(GetParam().value), GetParam().text);
}

// Neighbouring words in one charset, compared without case, have their bytes joined before
// conversion: C3 from one word and A9 from the next make é. With different charsets each word
// stands alone, so C3 becomes U+FFFD and A4 becomes ¤. Blanks between neighbouring encoded words
// vanish, but those beside plain text stay. In unpadded base64 a lone last character holds only
// six bits and yields no byte: QUJDR gives ABC. Literals such as "\x9F" "e" are split so that the
// e is not taken as a hex digit.
INSTANTIATE_TEST_SUITE_P(
    EncodedWords, DecodeEncodedWords,
    testing::Values(
        DecodeCase{"Plain", "hello world", "hello world"},
        DecodeCase{"QUtf8", "=?utf-8?Q?Gr=C3=BC=C3=9Fe?=", "Grüße"},
        DecodeCase{"BLatin1", "=?ISO-8859-1?B?R3L831x=?=", "Grüß\\"},
        DecodeCase{"LowerCaseLetter", "=?utf-8?q?a_b?=", "a b"},
        DecodeCase{"AdjacentWordsJoin", "=?utf-8?Q?a?= =?utf-8?Q?b?=", "ab"},
        DecodeCase{"FoldedWordsJoin", "=?utf-8?Q?a?=\r\n\t=?utf-8?Q?b?=", "ab"},
        DecodeCase{"PlainWordBetweenStays", "=?utf-8?Q?a?= x =?utf-8?Q?b?=", "a x b"},
        DecodeCase{"TextBeforeWordInTokenStays", "x=?utf-8?Q?a?=", "xa"},
        DecodeCase{"TextBeforeSecondWordInTokenStays", "=?utf-8?Q?a?= y=?utf-8?Q?b?=", "a yb"},
        DecodeCase{"CharacterSplitAcrossQWords", "=?utf-8?Q?caf=C3?= =?utf-8?Q?=A9?=", "café"},
        DecodeCase{"CharacterSplitAcrossBWords", "=?UTF-8?B?w6TD?=\r\n =?utf-8?B?tg==?=", "äö"},
        DecodeCase{"CharacterSplitAcrossQAndB", "=?utf-8?Q?=C3?= =?utf-8?B?pA==?=", "ä"},
        DecodeCase{"SplitWordsInOneToken", "=?utf-8?Q?=C3?==?utf-8?Q?=BC?=", "ü"},
        DecodeCase{"DifferentCharsetsNotJoined", "=?utf-8?Q?=C3?= =?iso-8859-1?Q?=A4?=",
                   "\xEF\xBF\xBD\xC2\xA4"},
        DecodeCase{"PlainWordEndsTheRun", "=?utf-8?Q?=C3?= x =?utf-8?Q?=A4?=",
                   "\xEF\xBF\xBD x \xEF\xBF\xBD"},
        DecodeCase{"TextAfterWordIsItsOwnToken", "=?utf-8?Q?a?=z end", "az end"},
        DecodeCase{"UnknownCharsetFallsBack", "=?x-none?Q?caf=E9?=", "café"},
        DecodeCase{"AsciiLabelFallsBack", "=?us-ascii?Q?caf=E9?=", "café"},
        DecodeCase{"AsciiLabelValidUtf8", "=?us-ascii?Q?caf=C3=A9?=", "café"},
        DecodeCase{"UnknownEncodingStays", "=?utf-8?X?abc?=", "=?utf-8?X?abc?="},
        DecodeCase{"RawSpaceInsideStays", "=?iso-8859-1?Q?a b?=", "=?iso-8859-1?Q?a b?="},
        DecodeCase{"UnpaddedBase64TwoBytes", "=?utf-8?B?w6k?=", "é"},
        DecodeCase{"UnpaddedBase64OneByte", "=?utf-8?B?QUJDRA?=", "ABCD"},
        DecodeCase{"LoneBase64CharacterGivesNothing", "=?utf-8?B?QUJDR?=", "ABC"},
        DecodeCase{"BadHexGivesSpace", "=?utf-8?Q?=4G!?=", " !"},
        DecodeCase{"TrailingEqualsKept", "=?utf-8?Q?x=4?=", "x=4"},
        DecodeCase{"LanguageSuffixDropped", "=?utf-8*de?Q?Stra=C3=9Fe?=", "Straße"},
        DecodeCase{"UndecodableStillJoins", "=?utf-8?X?a?= =?utf-8?Q?b?=", "=?utf-8?X?a?=b"},
        DecodeCase{"IncompleteWord", "=?utf-8?Q?abc", "=?utf-8?Q?abc"},
        DecodeCase{"Raw8BitUtf8", "Gr\xC3\xBC\xC3\x9F" "e =?utf-8?Q?x?=", "Grüße x"},
        DecodeCase{"Raw8BitWindows1252", "Gr\xFC\xDF" "e \x80", "Grüße €"},
        DecodeCase{"PaddedBase64StopsDecoding", "=?utf-8?B?YQ==YWJj?=", "a"}),
    fixtures::rowName<DecodeCase>);

// The field's first line has no value, so the text comes wholly from the continuation line. No
// leading blank may survive, and the lookup in lower case must still find "Subject".
TEST(EncodedWords, SubjectOnContinuationLine) {
  HeaderList list;
  list.addLine("Subject:");
  list.addLine("  =?utf-8?Q?Gr=C3=BC=C3=9Fe?=");
  EXPECT_EQ(decodeEncodedWords(list.value("subject")), "Grüße");
}

struct EncodeCase : fixtures::NamedRow {
  const char* text;
  // Characters that force encoding of the word containing them even though they are ASCII; empty
  // for none.
  const char* specials;
  // 'Q' and 'B' choose the encoded-word form, while '8' leaves non-ASCII text as it is.
  char letter;
  const char* charset;
  const char* encoded;
};

class EncodeHeaderText : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeHeaderText, WritesEncodedWordsWhereNeeded) {
  const auto& c = GetParam();
  EXPECT_EQ(encodeHeaderText(c.text, c.specials, c.letter, c.charset), c.encoded);
}

// Shared by the table and the round trip. The comma makes "Doe," an encoded word while John stays
// plain.
constexpr const char* kNameSpecials = "()[]<>:;.,@\\\"";

// Neighbouring words that need encoding share one run, with the space as "_" in Q. The long rows
// follow the 75-character limit of RFC 2047: =?utf-8?Q? and ?= take 12 and each ä takes 6, so ten
// give 72 and an eleventh would give 78. In B, 60 base64 characters could carry 45 bytes, but ä
// has two, so the word ends after 22 of them, or 44 bytes.
INSTANTIATE_TEST_SUITE_P(
    EncodedWords, EncodeHeaderText,
    testing::Values(
        EncodeCase{"AsciiUnchanged", "Hello world", "", 'Q', "utf-8", "Hello world"},
        EncodeCase{"QOneWord", "Grüße aus Köln", "", 'Q', "utf-8",
                   "=?utf-8?Q?Gr=C3=BC=C3=9Fe?= aus =?utf-8?Q?K=C3=B6ln?="},
        EncodeCase{"QAdjacentWordsShareARun", "Grüße Köln!", "", 'Q', "utf-8",
                   "=?utf-8?Q?Gr=C3=BC=C3=9Fe_K=C3=B6ln!?="},
        EncodeCase{"BWord", "Grüße", "", 'B', "utf-8", "=?utf-8?B?R3LDvMOfZQ==?="},
        EncodeCase{"Latin1Charset", "café", "", 'Q', "iso-8859-1", "=?iso-8859-1?Q?caf=E9?="},
        EncodeCase{"SpecialsForceEncoding", "Doe, John", kNameSpecials, 'Q', "utf-8",
                   "=?utf-8?Q?Doe=2C?= John"},
        EncodeCase{"EqualsOnlyWhenItLooksEncoded", "a=b =?x?Q?y?=", "", 'Q', "utf-8",
                   "=?utf-8?Q?a=3Db_=3D=3Fx=3FQ=3Fy=3F=3D?="},
        EncodeCase{"PlainEquals", "a=b", "", 'Q', "utf-8", "a=b"},
        EncodeCase{"EightBit", "café", "", '8', "utf-8", "café"},
        EncodeCase{"LongRunIsSplit", "ääääääääääääääääääääääää", "", 'Q', "utf-8",
                   "=?utf-8?Q?=C3=A4=C3=A4=C3=A4=C3=A4=C3=A4=C3=A4=C3=A4=C3=A4=C3=A4=C3=A4?=\r\n"
                   " =?utf-8?Q?=C3=A4=C3=A4=C3=A4=C3=A4=C3=A4=C3=A4=C3=A4=C3=A4=C3=A4=C3=A4?=\r\n"
                   " =?utf-8?Q?=C3=A4=C3=A4=C3=A4=C3=A4?="},
        EncodeCase{"LongBRunKeepsCharactersWhole", "äääääääääääääääääääääääääääääää", "", 'B',
                   "utf-8",
                   "=?utf-8?B?w6TDpMOkw6TDpMOkw6TDpMOkw6TDpMOkw6TDpMOkw6TDpMOkw6TDpMOkw6Q=?=\r\n"
                   " =?utf-8?B?w6TDpMOkw6TDpMOkw6TDpMOk?="},
        EncodeCase{"SingleByteCharsetSplitsAnywhere", "éééééééééééééééééééééééééé", "", 'Q',
                   "iso-8859-1",
                   "=?iso-8859-1?Q?=E9=E9=E9=E9=E9=E9=E9=E9=E9=E9=E9=E9=E9=E9=E9=E9=E9=E9=E9?=\r\n"
                   " =?iso-8859-1?Q?=E9=E9=E9=E9=E9=E9=E9?="}),
    fixtures::rowName<EncodeCase>);

// The decoder drops blanks between neighbouring encoded words, so the encoder has to carry the
// blank in "Übersicht –" inside the encoded text or it would be lost here.
TEST(EncodedWords, EncodedTextReadsBack) {
  const std::string text = "Übersicht – 20 % Rabatt für «alle» Kunden, auch Ärzte & Söhne";
  for (const char letter : {'Q', 'B'}) {
    EXPECT_EQ(decodeEncodedWords(encodeHeaderText(text, kNameSpecials, letter, "utf-8")), text)
        << letter;
  }
}

TEST(FoldHeaderLine, BreaksAfterSpacesAndCommasOutsideQuotes) {
  const Bytes line =
      "To: \"Doe, John\" <john@example.com>, \"Roe, Jane\" <jane@example.com>, "
      "\"Poe, Edgar\" <edgar@example.com>";
  // The first line ends at column 68, after the comma and its space. Breaking after the comma in
  // "Poe, would still fit at 73, so the result shows that quoted commas are no break points. The
  // space before the break stays, and the new line gets one of its own.
  EXPECT_EQ(foldHeaderLine(line, 78),
            "To: \"Doe, John\" <john@example.com>, \"Roe, Jane\" <jane@example.com>, \r\n"
            " \"Poe, Edgar\" <edgar@example.com>");
}

TEST(FoldHeaderLine, KeepsShortAndUnbreakableLines) {
  EXPECT_EQ(foldHeaderLine("Subject: short", 78), "Subject: short");
  const Bytes unbreakable = "X-Id: " + Bytes(100, 'x');
  // The only break point is after the name; the 100 characters that follow stay whole although
  // they exceed the width.
  EXPECT_EQ(foldHeaderLine(unbreakable, 78), "X-Id: \r\n " + Bytes(100, 'x'));
  // The one blank inside the value is within quotes, so the value moves to the next line in one
  // piece; substr(3) cuts off "X: ".
  const Bytes quoted = "X: \"" + Bytes(90, 'q') + " r\"";
  EXPECT_EQ(foldHeaderLine(quoted, 78), "X: \r\n " + quoted.substr(3));
}

// Both words would fit on one line of 36 characters, yet the break already present stays and no
// other is added.
TEST(FoldHeaderLine, TakesExistingBreaks) {
  EXPECT_EQ(foldHeaderLine("Subject: =?utf-8?Q?a?=\r\n =?utf-8?Q?b?=", 78),
            "Subject: =?utf-8?Q?a?=\r\n =?utf-8?Q?b?=");
}

}  // namespace
}  // namespace lettora::mime
