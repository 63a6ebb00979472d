// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/row_name.h"
#include "text/lines.h"

namespace lettora::text {
namespace {

// Runs the same bytes through two ways of splitting text into lines and compares both with the
// row. One ends a line only at LF, counting a CR right before it as part of the break; the other
// ends it at CR, LF or CRLF.
struct LinesCase : fixtures::NamedRow {
  Bytes text;
  std::vector<std::string> lfLines;        // each with its break length: "a|2"
  std::vector<std::string> anyBreakLines;
};

std::vector<std::string> lfLinesOf(BytesView text) {
  std::vector<std::string> lines;
  // Each step continues at the line's next, which lies past the break, so the loop ends once the
  // last line is taken.
  for (std::size_t at = 0; at < text.size();) {
    const LfLine line = lfLineAt(text, at);
    lines.push_back(std::string(line.in(text)) + "|" + std::to_string(line.breakLength()));
    at = line.next;
  }
  return lines;
}

std::vector<std::string> anyBreakLinesOf(BytesView text) {
  std::vector<std::string> lines;
  forEachLineAtAnyBreak(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

class LineEnds : public testing::TestWithParam<LinesCase> {};

TEST_P(LineEnds, FollowEachIdeaOfALine) {
  EXPECT_EQ(lfLinesOf(GetParam().text), GetParam().lfLines);
  EXPECT_EQ(anyBreakLinesOf(GetParam().text), GetParam().anyBreakLines);
}

// In "a\r\nb" the first line has length 1 and a break of 2, so the next starts at 3. "a\r\r\n"
// keeps one CR as text in the LF reading, but gives a second, empty line in the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnds,
    testing::Values(LinesCase{"Empty", "", {}, {}},
                    LinesCase{"Lf", "a\nb\n", {"a|1", "b|1"}, {"a", "b"}},
                    LinesCase{"CrLfAndNoLastBreak", "a\r\nb", {"a|2", "b|0"}, {"a", "b"}},
                    LinesCase{"LoneCr", "a\rb\r", {"a\rb\r|0"}, {"a", "b"}},
                    LinesCase{"CrBeforeCrLf", "a\r\r\n", {"a\r|2"}, {"a", ""}},
                    LinesCase{"LfCr", "a\n\rb", {"a|1", "\rb|0"}, {"a", "", "b"}},
                    LinesCase{"EmptyLines", "\n\r\n", {"|1", "|2"}, {"", ""}}),
    fixtures::rowName<LinesCase>);

// A start at the end is allowed and doesn't advance, so callers must stop there themselves.
TEST(LfLineAt, AtTheEndIsAnEmptyLineThere) {
  const LfLine line = lfLineAt("ab", 2);
  EXPECT_EQ(line.length, 0u);
  EXPECT_EQ(line.next, 2u);
  EXPECT_EQ(lfLineAt({}, 0).next, 0u);
}

}  // namespace
}  // namespace lettora::text
