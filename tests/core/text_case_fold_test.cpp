// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "fixtures/row_name.h"
#include "text/case_fold.h"

namespace lettora::text {
namespace {

// Checks the upper-casing of UTF-8 text against fixed results, then a comparison that ignores
// case. The rows cover ASCII next to the letter ranges, letters beyond ASCII, and malformed bytes,
// which must stay in place while the letters around them still change.
struct UpperCase : fixtures::NamedRow {
  std::string text;
  std::string expected;
};

class UpperCaseUtf8 : public testing::TestWithParam<UpperCase> {};

// The result may have another length: four dotless i take two bytes each, so eight bytes become
// four.
TEST_P(UpperCaseUtf8, MapsEveryLetter) {
  EXPECT_EQ(upperCaseUtf8(GetParam().text), GetParam().expected);
}

// Texts of eight bytes and more go through the word-wise path for ASCII.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpperCaseUtf8,
    testing::Values(UpperCase{"AsciiNeighboursOfTheLettersStay", "@AZ[`az{~ @az[`AZ{",
                              "@AZ[`AZ{~ @AZ[`AZ{"},
                    UpperCase{"WordsAndTail", "the quick brown fox", "THE QUICK BROWN FOX"},
                    UpperCase{"NonAsciiLetters", "grüße, élan, ærø!", "GRÜßE, ÉLAN, ÆRØ!"},
                    UpperCase{"DotlessIGetsShorter", "ıııı", "IIII"},
                    UpperCase{"MalformedBytesStay",
                              "abc\xFF"
                              "defghijk\xC3",
                              "ABC\xFF"
                              "DEFGHIJK\xC3"}),
    fixtures::rowName<UpperCase>);

// With the limit 2 only "ab" and "AB" are compared, so c against d no longer counts. A text that
// is the beginning of the other sorts before it.
TEST(CompareIgnoreCase, StopsAtTheLimit) {
  EXPECT_EQ(compareIgnoreCase("Ärger", "äRGER"), 0);
  EXPECT_LT(compareIgnoreCase("abc", "abd"), 0);
  EXPECT_EQ(compareIgnoreCase("abc", "ABD", 2), 0);
  EXPECT_LT(compareIgnoreCase("ab", "abc"), 0);
  EXPECT_GT(compareIgnoreCase("a\xFF", "az"), 0);  // a malformed byte after every character
}

}  // namespace
}  // namespace lettora::text
