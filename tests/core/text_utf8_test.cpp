// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::text {
namespace {

TEST(Utf8, FallbackDecodingKeepsEveryByte) {
  EXPECT_EQ(decodeUtf8OrWindows1252("Gr\xC3\xBC\xC3\x9F" "e"), "Grüße");
  EXPECT_EQ(decodeUtf8OrWindows1252("Gr\xFC\xDF" "e"), "Grüße");
  EXPECT_EQ(decodeUtf8OrWindows1252("\x80\x81\x9F"), "€\u0081Ÿ");
  // Runs of ASCII are passed over eight bytes at a time: a stray byte after one still counts.
  EXPECT_EQ(decodeUtf8OrWindows1252("eight ch\xE4rs and \x93more\x94"), "eight chärs and “more”");
  EXPECT_EQ(sanitizeUtf8("a\xFF" "b"), "a\uFFFD" "b");
}

// Code points are counted alike however ASCII runs and other bytes fall in words of eight.
TEST(Utf8, CodePointsAreCountedAsOneByOne) {
  for (std::size_t run = 0; run <= 17; ++run) {
    const std::string plain(run, 'a');
    for (const std::string other : {"\xC3\xBC", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xE2\x82"}) {
      const std::string text = plain + other + plain + other;
      std::size_t expected = 0;
      for (std::size_t pos = 0; pos < text.size(); ++expected) nextCodePoint(text, pos);
      EXPECT_EQ(codePointCount(text), expected) << run << " ASCII bytes around " << other.size();
    }
  }
}

TEST(Utf8, RejectsOverlongAndSurrogateForms) {
  EXPECT_FALSE(isValidUtf8("\xC0\xAF"));
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));
  EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));
  EXPECT_TRUE(isValidUtf8("\xF0\x9F\x98\x80"));
  EXPECT_FALSE(isValidUtf8("sixteen ascii by\xC3"));
  EXPECT_TRUE(isValidUtf8("sixteen ascii by\xC3\xA4"));
}

TEST(Strings, CaseInsensitiveComparisonFoldsAsciiAndLatin1) {
  EXPECT_TRUE(equalsIgnoreCase("Content-TYPE", "content-type"));
  EXPECT_TRUE(equalsIgnoreCase("ÄÖÜ", "äöü"));
  EXPECT_FALSE(equalsIgnoreCase("\xC4", "\xE4"));  // raw bytes are not letters
  EXPECT_FALSE(equalsIgnoreCase("×", "÷"));
  EXPECT_TRUE(startsWithIgnoreCase("Ärger", "ä"));
  EXPECT_EQ(trim(" \t\r\nx y\x01 "), "x y");
}

// Members at every place of a text two rounds of four bytes and a tail long, with a second
// member right after that must not win, and searches that start on or past a member.
TEST(Strings, ByteSetFindsTheFirstMemberWhereverItStands) {
  constexpr ByteSet kMembers(",;");
  constexpr auto npos = std::string_view::npos;
  const std::string plain = "abcdefghij";
  for (std::size_t at = 0; at < plain.size(); ++at) {
    std::string s = plain;
    s[at] = ';';
    if (at + 1 < s.size()) s[at + 1] = ',';
    EXPECT_EQ(kMembers.findFirstIn(s), at) << s;
    EXPECT_EQ(kMembers.findFirstIn(s, at + 1), at + 1 < s.size() ? at + 1 : npos) << s;
  }
  EXPECT_EQ(kMembers.findFirstIn(plain), npos);
  EXPECT_EQ(kMembers.findFirstIn(";", 5), npos);
}

}  // namespace
}  // namespace lettora::text
