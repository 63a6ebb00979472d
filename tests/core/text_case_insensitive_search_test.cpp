// SPDX-License-Identifier: GPL-3.0-or-later
// The search compares only where a match can begin; it must find what searching the whole
// upper-cased text finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/case_fold.h"
#include "text/case_insensitive_search.h"

namespace lettora::text {
namespace {

bool foundInUpperCasedText(std::string_view search, std::string_view text) {
  return upperCaseUtf8(text).find(upperCaseUtf8(search)) != std::string::npos;
}

TEST(CaseInsensitiveSearch, FindsWhatTheUpperCasedTextHolds) {
  const std::vector<std::string> searches = {
      "Übersicht", "übersicht", "ss", "s",  "is", "K",     "k",    "aab",    "ß", "€",
      "😀x",        "ı",         "i",  "dž", "ǅ",  "a\xFF", "\xC3", "e\r\nb", ""};
  const std::vector<std::string> texts = {
      "",
      "Die \xC3\x9C"
      "bersicht",  // Ü
      "die übersicht am ende: ÜBERSICHT",
      "ÜBERSICH",  // cut short at the end
      "Mi\xC5\xBF"
      "s and I\xC4\xB1",            // long s, dotless i
      "Kelvin \xE2\x84\xAA and k",  // the Kelvin sign is its own upper case
      "aaab aab",
      "Straße STRASSE",
      "5 € 😀X",
      "ǆ ǅ Ǆ",
      "a\xFF"
      "b \xC3 stray \xE2\x82 cut \xED\xA0\x80 surrogate",
      "line e\r\nb",
  };
  for (const std::string& search : searches) {
    CaseInsensitiveSearch finder(search);
    for (const std::string& text : texts) {
      EXPECT_EQ(finder.foundIn(text), foundInUpperCasedText(search, text))
          << "\"" << search << "\" in \"" << text << "\"";
    }
  }
}

TEST(CaseInsensitiveSearch, FindsTextsOfAnyCharset) {
  CaseInsensitiveSearch search("müller");
  EXPECT_TRUE(search.foundIn("Dear Mr. MÜLLER,"));
  EXPECT_FALSE(search.foundIn("Dear Mr. Muller,"));
  EXPECT_TRUE(search.foundInBytes("Dear Mr. M\xFCller,"));  // windows-1252
  EXPECT_TRUE(search.foundInBytes("Dear Mr. M\xC3\x9CLLER,"));
  EXPECT_FALSE(search.foundIn(""));
  EXPECT_TRUE(CaseInsensitiveSearch("").foundIn(""));
}

TEST(CaseInsensitiveSearch, TellsWhetherAMatchStaysInOneLine) {
  EXPECT_TRUE(CaseInsensitiveSearch("word").matchesWithinOneLine());
  EXPECT_FALSE(CaseInsensitiveSearch("").matchesWithinOneLine());
  EXPECT_FALSE(CaseInsensitiveSearch("a\nb").matchesWithinOneLine());
  EXPECT_FALSE(CaseInsensitiveSearch("a\r").matchesWithinOneLine());
}

}  // namespace
}  // namespace lettora::text
