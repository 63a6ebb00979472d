// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/row_name.h"
#include "mime/header_block_view.h"
#include "mime/header_list.h"
#include "mime/line_source.h"

namespace lettora::mime {
namespace {

// Compares two ways of reading the same header text: a HeaderBlockView over the whole block, and a
// HeaderList filled line by line from a LineSource. Rows hold no expected values; the list's
// answer is the reference for each name. The names include absent ones, such as X-Header-Third, so
// misses must agree too.
struct BlockCase : fixtures::NamedRow {
  Bytes text;
  std::vector<std::string> names;
};

class HeaderBlock : public testing::TestWithParam<BlockCase> {};

// A block read in place gives for every name what the same lines in a header list give.
TEST_P(HeaderBlock, GivesTheValuesOfAHeaderList) {
  HeaderList list;
  LineSource lines(GetParam().text);
  // The empty line that ends a header block stops the loop before it reaches the list. A row
  // without one, such as ManyNamesOfOneKey, ends when next() returns false.
  for (LineSource::Line line; lines.next(line) && !line.text.empty();) list.addLine(line.text);
  const HeaderBlockView view(GetParam().text);
  for (const std::string& name : GetParam().names) {
    EXPECT_EQ(view.value(name), list.value(name)) << name;
  }
}

// Adds no line ends, so the line passed in must bring its own CRLF; zero times gives empty text.
Bytes repeated(const std::string& line, int times) {
  Bytes text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// Names of one length whose first eight bytes agree share a key ("X-Header-...").
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderBlock,
    testing::Values(
        BlockCase{{"NamesSharingAKey"},
                  "X-Header-First: 1\r\nX-Header-Other: 2\r\nX-HEADER-other: 3\r\n\r\n",
                  {"X-Header-First", "X-Header-Other", "x-header-other", "X-Header-Third"}},
        BlockCase{{"EmptyAndOddNames"},
                  ": no name\r\nSubject : spaced\r\nA\xC3\xA9: non-ASCII\r\n\r\n",
                  {"", "Subject", "Subject ", "A\xC3\xA9", "a\xC3\x89"}},
        BlockCase{{"ManyFieldsOfOneName"},
                  repeated("Received: from somewhere\r\n", 5000) + "Subject: last\r\n\r\n",
                  {"Received", "Subject", "From"}},
        BlockCase{{"ManyNamesOfOneKey"},
                  repeated("X-Header-Aaaaaa: x\r\nX-Header-Bbbbbb: y\r\n", 2000) +
                      "X-Header-Cccccc: z\r\n",
                  {"X-Header-Aaaaaa", "X-Header-Bbbbbb", "X-Header-Cccccc"}}),
    fixtures::rowName<BlockCase>);

}  // namespace
}  // namespace lettora::mime
