// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fixtures/row_name.h"
#include "text/charset_table.h"
#include "text/charsets.h"
#include "text/encoding.h"
#include "text/iconv_names.h"
#include "text/utf8.h"

namespace lettora::text {
namespace {

// Checks the way from a charset name to its code page and on to an encoding that converts text. A
// name that leads nowhere gives code page 0 and then the shared 8-bit encoding, so callers get a
// usable encoding for any label. One test runs through the whole name table; the last one checks
// how text with an untrustworthy label is decoded.
struct CharsetCase : fixtures::NamedRow {
  const char* charset;
  int codePage;
};

class CharsetLookup : public testing::TestWithParam<CharsetCase> {};

TEST_P(CharsetLookup, FindsTheCodePage) {
  EXPECT_EQ(codePageForCharset(GetParam().charset), GetParam().codePage);
}

// Names match in any ASCII letter case but are otherwise taken literally. "ISO-8859-6" gives 28596
// while "ISO_8859-6" gives 708, so hyphen and underscore must not be treated as equal, and a
// leading space makes the name unknown.
INSTANTIATE_TEST_SUITE_P(
    Names, CharsetLookup,
    testing::Values(
        CharsetCase{"Utf8Lower", "utf-8", 65001}, CharsetCase{"Utf8WithoutHyphen", "UTF8", 65001},
        CharsetCase{"Utf16IsLittleEndian", "UTF-16", 1200},
        CharsetCase{"Utf16WithoutHyphen", "utf16be", 1201},
        CharsetCase{"UnicodeFffe", "unicodeFFFE", 1201},
        CharsetCase{"Utf32WithoutHyphen", "UTF32", 12000},
        CharsetCase{"Latin1MixedCase", "Latin1", 28591},
        CharsetCase{"Iso88591Alias", "ISO_8859-1:1987", 28591},
        CharsetCase{"UsAsciiUpper", "US-ASCII", 20127}, CharsetCase{"AsciiShortAlias", "us", 20127},
        CharsetCase{"Iso88596", "ISO-8859-6", 28596},
        CharsetCase{"Iso88596Alias", "ISO_8859-6", 708},
        CharsetCase{"MacCentralEurope", "x-mac-ce", 10029},
        CharsetCase{"KoreanWindows", "ks_c_5601-1987", 949},
        CharsetCase{"Iso2022JpCsName", "csISO2022JP", 50221},
        CharsetCase{"Gb2312IsGbk", "gb2312", 936}, CharsetCase{"DosIcelandic", "cp-is", 861},
        CharsetCase{"DosGreek", "CP-GR", 869}, CharsetCase{"EbcdicGreek", "ebcdic-cp-gr", 20423},
        CharsetCase{"EbcdicEuro", "x-ebcdic-germany-euro", 1141},
        CharsetCase{"Windows1252", "Windows-1252", 1252}, CharsetCase{"Unknown", "x-none", 0},
        CharsetCase{"Empty", "", 0}, CharsetCase{"SurroundingSpace", " utf-8", 0},
        CharsetCase{"NonAsciiLetter", "\xC3\x9CTF-8", 0},
        CharsetCase{"MalformedByte", "utf-8\xFF", 0}),
    fixtures::rowName<CharsetCase>);

// Addresses are compared because encodings are shared objects: a name and its code page must lead
// to the same one.
TEST(EncodingForCharset, GivesTheCodePageEncoding) {
  EXPECT_EQ(&encodingForCharset("UTF-8"), &utf8Encoding());
  EXPECT_EQ(encodingForCharset("us-ascii").codePage(), 20127);
  EXPECT_EQ(encodingForCharset("koi8-r").codePage(), 20866);
  EXPECT_EQ(&encodingForCharset("koi8-r"), &encodingForCodePage(20866));
}

// An unusable name must neither throw nor give an encoding of its own.
TEST(EncodingForCharset, FallsBackToEightBitForUnusableNames) {
  for (const char* name : {"", "x-none", "x-unknown-charset", "HZ-GB-2312", "x-iscii-de"}) {
    EXPECT_EQ(&encodingForCharset(name), &eightBitEncoding()) << name;
  }
}

// Every name of the table reaches a working encoding: a converter name that glibc does not
// know would silently turn a supported charset into the 8-bit fallback.
TEST(EncodingForCharset, ConvertsEveryByteOfEveryKnownCharset) {
  Bytes allBytes;
  // The counter is an int because a one-byte counter would never reach 256 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  for (const CharsetName& entry : charsetNames()) {
    // Code pages without a converter name are left out of this check; they still have to decode
    // and encode below.
    if (iconvNameForCodePage(entry.codePage) != nullptr) {
      // Called directly so that a failing converter throws here; the look-up by name would hide it
      // behind the fallback.
      EXPECT_NO_THROW(encodingForCodePage(entry.codePage)) << entry.name;
    }
    const TextEncoding& encoding = encodingForCharset(entry.name);
    // The 256 bytes in a row are not proper text in a multi-byte charset, so this also checks that
    // malformed input still gives valid UTF-8.
    EXPECT_TRUE(isValidUtf8(encoding.decode(allBytes))) << entry.name;
    EXPECT_FALSE(encoding.encode("Text").empty()) << entry.name;
  }
}

struct FallbackCase : fixtures::NamedRow {
  const char* charset;
};

// Text labelled US-ASCII or ISO-8859-1, or without a usable charset, is often really
// windows-1252 or UTF-8: every byte must still show as the character it most likely is.
class UntrustedCharset : public testing::TestWithParam<FallbackCase> {};

// A lone E9 is not valid UTF-8 and is read as windows-1252. C3 A9 is valid and becomes one é, not
// two characters. 93, 94 and 80 are quotes and the euro sign in windows-1252 but control
// characters in ISO-8859-1, so that label is not taken literally.
TEST_P(UntrustedCharset, KeepsEveryByte) {
  const TextEncoding& encoding = encodingForCharset(GetParam().charset);
  EXPECT_EQ(encoding.decode("caf\xE9"), "café");
  EXPECT_EQ(encoding.decode("caf\xC3\xA9"), "café");
  EXPECT_EQ(encoding.decode("\x93quoted\x94 \x80"), "“quoted” €");
}

INSTANTIATE_TEST_SUITE_P(
    Charsets, UntrustedCharset,
    testing::Values(FallbackCase{"UsAscii", "us-ascii"},
                    FallbackCase{"AnsiAlias", "ANSI_X3.4-1968"},
                    FallbackCase{"Iso88591", "iso-8859-1"}, FallbackCase{"Latin1", "latin1"},
                    FallbackCase{"Unknown", "x-none"}, FallbackCase{"Empty", ""}),
    fixtures::rowName<FallbackCase>);

}  // namespace
}  // namespace lettora::text
