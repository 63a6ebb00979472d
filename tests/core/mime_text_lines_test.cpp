// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fixtures/row_name.h"
#include "mime/text_lines.h"
#include "text/lines.h"

namespace lettora::mime {
namespace {

struct SplitCase : fixtures::NamedRow {
  std::string text;
};

class TextLinesSplit : public testing::TestWithParam<SplitCase> {};

// Text kept as it is when every break is CR LF must give the lines of the plain split, and
// the buffer must be those lines each followed by CR LF.
TEST_P(TextLinesSplit, GivesTheLinesOfThePlainSplit) {
  std::vector<std::string_view> expected;
  text::forEachLineAtAnyBreak(GetParam().text,
                              [&](std::string_view line) { expected.push_back(line); });
  std::string joined;
  for (const std::string_view line : expected) (joined += line) += "\r\n";

  const TextLines lines = TextLines::split(std::string(GetParam().text));
  EXPECT_EQ(std::vector<std::string_view>(lines.begin(), lines.end()), expected);
  EXPECT_EQ(lines.text(), joined);
}

INSTANTIATE_TEST_SUITE_P(Breaks, TextLinesSplit,
                         testing::Values(SplitCase{"Empty", ""}, SplitCase{"OnlyABreak", "\r\n"},
                                         SplitCase{"CrLfEnded", "one\r\ntwo\r\n"},
                                         SplitCase{"CrLfUnended", "one\r\n\r\ntwo"},
                                         SplitCase{"LoneLf", "one\r\ntwo\nthree\r\n"},
                                         SplitCase{"LoneCrInside", "one\r\nt\rwo\r\n"},
                                         SplitCase{"CrBeforeCrLf", "one\r\r\ntwo"},
                                         SplitCase{"EndsWithCr", "one\r\ntwo\r"},
                                         SplitCase{"EmptyLinesAtTheEnd", "one\r\n\r\n\r\n"}),
                         fixtures::rowName<SplitCase>);

TEST(TextLines, KeepsLinesThatHoldBreakCharacters) {
  // A line read from a mailbox may hold a lone CR; it stays one line.
  TextLines lines{"a\rb", ""};
  lines.push_back("c");
  EXPECT_EQ(std::vector<std::string_view>(lines.begin(), lines.end()),
            (std::vector<std::string_view>{"a\rb", "", "c"}));
  removeLastEmptyLine(lines);
  EXPECT_EQ(lines.size(), 3u);
  lines.pop_back();
  removeLastEmptyLine(lines);
  EXPECT_EQ(lines, (TextLines{"a\rb"}));
  EXPECT_EQ(lines.text(), "a\rb\r\n");
}

}  // namespace
}  // namespace lettora::mime
