// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "error.h"
#include "fixtures/row_name.h"
#include "text/charsets.h"
#include "text/encoding.h"

namespace lettora::text {
namespace {

// Checks conversion between charset bytes and UTF-8 text in both directions, then the lookup of
// encodings by code page number. Each table row names a charset and pairs bytes with text, and the
// suite it is listed in decides how the pair is used: real text is decoded and also taken through
// an encode and decode round trip, damaged input is only decoded, and text the charset can't hold
// is only encoded. The remaining tests cover unknown code pages, the identity of the returned
// encoding objects, and threads asking for the same one at once.
struct TextCase : fixtures::NamedRow {
  const char* charset;
  // Rows with zero bytes in them need the s suffix on the literal: it keeps the full length, where
  // a plain literal would end at its first zero.
  Bytes bytes;
  // UTF-8, except in the malformed input rows of the encoding suite, which break it on purpose.
  std::string text;
};


// Real text in the bytes of its charset.
class CharsetText : public testing::TestWithParam<TextCase> {};

TEST_P(CharsetText, Decodes) {
  EXPECT_EQ(encodingForCharset(GetParam().charset).decode(GetParam().bytes), GetParam().text);
}

// Starts from the text, not from the row's bytes, and doesn't compare the encoded bytes with them.
// A charset that can write one text in several ways, such as UTF-7, passes as long as the text
// comes back.
TEST_P(CharsetText, SurvivesEncodingAndDecoding) {
  const TextEncoding& encoding = encodingForCharset(GetParam().charset);
  EXPECT_EQ(encoding.decode(encoding.encode(GetParam().text)), GetParam().text);
}

using namespace std::string_literals;

// Several rows exercise shifts and multi-unit characters. In ISO-2022-JP, ESC $ B switches to
// two-byte characters and ESC ( B back to ASCII. In UTF-7, "+Jjo-" is Base64 for 26 3A, U+263A,
// and its closing hyphen is dropped while the next one is text; "+-" is a plain plus sign. In
// UTF-16LE, the units D83D DE00 are one surrogate pair, U+1F600.
INSTANTIATE_TEST_SUITE_P(
    Charsets, CharsetText,
    testing::Values(TextCase{"Iso88592", "iso-8859-2",
                             "Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1", "Zażółć gęślą jaźń"},
                    TextCase{"Windows1251", "windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
                    TextCase{"Windows1252", "windows-1252", "\x80 \x93x\x94", "€ “x”"},
                    TextCase{"Koi8R", "KOI8-R", "\xF0\xD2\xC9\xD7\xC5\xD4", "Привет"},
                    TextCase{"ShiftJis", "Shift_JIS", "\x93\xFA\x96\x7B\x8C\xEA", "日本語"},
                    TextCase{"Gb2312", "GB2312", "\xD6\xD0\xCE\xC4", "中文"},
                    TextCase{"Gb18030FourBytes", "GB18030", "\x81\x30\x81\x30", "\u0080"},
                    TextCase{"Big5", "Big5", "\xA4\xA4\xA4\xE5", "中文"},
                    TextCase{"EucKr", "EUC-KR", "\xC7\xD1\xB1\xB9\xBE\xEE", "한국어"},
                    TextCase{"KsC5601", "ks_c_5601-1987", "\xC7\xD1\xB1\xB9\xBE\xEE", "한국어"},
                    TextCase{"Iso2022Jp", "ISO-2022-JP", "\x1B$BF|K\\8l\x1B(B", "日本語"},
                    TextCase{"EbcdicUs", "IBM037", "\xC8\x85\x93\x93\x96", "Hello"},
                    TextCase{"MacCentralEurope", "x-mac-ce", "\x88\x8B", "ąč"},
                    TextCase{"Utf7", "UTF-7", "Hi Mom -+Jjo--!", "Hi Mom -☺-!"},
                    TextCase{"Utf7Plus", "utf-7", "a+-b+ZeVnLIqe-", "a+b日本語"},
                    TextCase{"Utf16Le", "UTF-16LE", "A\0\xAC\x20=\xD8\0\xDE"s, "A€😀"},
                    TextCase{"Utf16Be", "UTF-16BE", "\0A\x20\xAC"s, "A€"},
                    TextCase{"Utf32Be", "UTF-32BE", "\0\x01\xF6\0"s, "😀"}),
    fixtures::rowName<TextCase>);

// A byte order mark picks the byte order and is no part of the text.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderMarks, CharsetText,
    testing::Values(TextCase{"Utf16BigEndianMark", "UTF-16", "\xFE\xFF\0A\x20\xAC"s, "A€"},
                    TextCase{"Utf16LittleEndianMark", "UTF-16",
                             "\xFF\xFE"
                             "A\0"s,
                             "A"},
                    TextCase{"Utf32BigEndianMark", "UTF-32", "\0\0\xFE\xFF\0\0\0A"s, "A"}),
    fixtures::rowName<TextCase>);

// Damaged input: each rejected sequence becomes U+FFFD and decoding goes on after it.
class DamagedText : public testing::TestWithParam<TextCase> {};

// Decoding must not throw on bad bytes, and the valid characters around them must survive in
// place.
TEST_P(DamagedText, ReplacesRejectedSequences) {
  EXPECT_EQ(encodingForCharset(GetParam().charset).decode(GetParam().bytes), GetParam().text);
}

// How much a rejection consumes matters. EUC-KR drops FF alone, so B1 B9 after it is still read as
// a pair. The UTF-16 unit D83D has no partner, but the A after it is kept. An odd last byte gives
// one U+FFFD. The UTF-32 value 0x110000 is one past the last code point. Literals are split where
// a following letter such as b would be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Charsets, DamagedText,
    testing::Values(TextCase{"EucKrBadLeadByte", "EUC-KR", "\xC7\xD1\xFF\xB1\xB9", "한\uFFFD국"},
                    TextCase{"ShiftJisCutOff", "Shift_JIS", "a\x82", "a\uFFFD"},
                    TextCase{"Windows1252Undefined", "windows-1252",
                             "a\x81"
                             "b",
                             "a\uFFFD"
                             "b"},
                    TextCase{"Utf8", "UTF-8", "a\xFF\xC3\xA9", "a\uFFFDé"},
                    TextCase{"Utf16LoneSurrogate", "UTF-16LE",
                             "=\xD8"
                             "A\0"s,
                             "\uFFFD"
                             "A"},
                    TextCase{"Utf16OddLength", "UTF-16LE", "A\0B"s, "A\uFFFD"},
                    TextCase{"Utf32OutOfRange", "UTF-32LE",
                             "\0\0\x11\0"
                             "A\0\0\0"s,
                             "\uFFFD"
                             "A"}),
    fixtures::rowName<TextCase>);

// Characters the target lacks are written as its question mark.
class UnrepresentableText : public testing::TestWithParam<TextCase> {};

// Compares bytes, not text, because the question mark has to be in the target's own form.
TEST_P(UnrepresentableText, BecomesQuestionMark) {
  EXPECT_EQ(encodingForCharset(GetParam().charset).encode(GetParam().text), GetParam().bytes);
}

// In IBM037 the question mark is 6F, not the ASCII 3F, and in UTF-16LE it takes two bytes. The
// last two rows hold malformed UTF-8: a stray FF becomes a question mark even for targets that
// could hold U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Charsets, UnrepresentableText,
    testing::Values(
        TextCase{"UsAscii", "us-ascii", "caf?", "café"},
        TextCase{"Iso88591", "iso-8859-1", "caf\xE9 ?", "café €"},
        TextCase{"EightBit", "x-none", "\xFF?", "ÿΩ"},
        TextCase{"Iso88592", "iso-8859-2", "\xB1?", "ą€"},
        TextCase{"ShiftJis", "Shift_JIS", "a?b", "a😀b"},
        TextCase{"EbcdicQuestionMark", "IBM037", "\xC1\x6F", "AΩ"},
        // The shift back to ASCII comes before the question mark, and the text ends in ASCII.
        TextCase{"Iso2022JpShiftsBack", "ISO-2022-JP", "\x1B$BF|\x1B(B?\x1B$BK\\\x1B(B", "日😀本"},
        TextCase{"Utf8MalformedInput", "UTF-8", "a?b",
                 "a\xFF"
                 "b"},
        TextCase{"Utf16MalformedInput", "UTF-16LE", "a\0?\0"s, "a\xFF"}),
    fixtures::rowName<TextCase>);

// The call has to throw: returning normally reaches ADD_FAILURE, and an exception of another type
// escapes the catch and fails the test.
TEST(EncodingForCodePage, ReportsCodePagesWithoutConverter) {
  for (const int codePage : {12345, 52936, -1}) {
    try {
      encodingForCodePage(codePage);
      ADD_FAILURE() << codePage << " gave an encoding";
    } catch (const Error& e) {
      // The message carries the number as it was asked for, sign included: "Invalid codepage
      // (-1)".
      EXPECT_EQ(std::string(e.what()), "Invalid codepage (" + std::to_string(codePage) + ")");
    }
  }
}

TEST(EncodingForCodePage, KeepsOneInstancePerCodePage) {
  // Addresses are compared, not behaviour: 0 and 65001 must lead to the shared objects themselves,
  // not to equal copies.
  EXPECT_EQ(&encodingForCodePage(0), &eightBitEncoding());
  EXPECT_EQ(&encodingForCodePage(65001), &utf8Encoding());
  EXPECT_EQ(encodingForCodePage(1201).codePage(), 1201);
  EXPECT_EQ(&encodingForCodePage(1250), &encodingForCodePage(1250));
}

TEST(EncodingForCodePage, ServesThreadsRacingForTheSameCodePage) {
  constexpr int kThreads = 8;
  std::array<const TextEncoding*, kThreads> seen{};
  std::array<std::string, kThreads> decoded;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      // Each thread writes only its own slots, so the arrays need no lock. The index is captured
      // by value because the loop goes on changing it while the threads run.
      seen[i] = &encodingForCodePage(1253);
      // Decoding over and over makes the threads overlap inside the one shared encoding. Each
      // round overwrites the last, so the check below sees the final result.
      for (int round = 0; round < 200; ++round) decoded[i] = seen[i]->decode("\xE1\xE2\xE3");
    });
  }
  // Joining comes before the reads: it makes the threads' writes visible here, and a thread must
  // be joined before its object is destroyed.
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(seen[i], seen[0]);
    EXPECT_EQ(decoded[i], "αβγ");
  }
}

}  // namespace
}  // namespace lettora::text
