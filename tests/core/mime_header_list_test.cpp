// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fixtures/row_name.h"
#include "mime/header_list.h"
#include "text/strings.h"

namespace lettora::mime {
namespace {

// addLine stores each string as a line of its own, continuation lines included, so positions in
// the argument list are also the positions that lookups return.
HeaderList listOf(std::initializer_list<const char*> lines) {
  HeaderList list;
  for (const char* line : lines) list.addLine(line);
  return list;
}

TEST(HeaderList, LookupUnfoldsAndTakesTheFirstField) {
  const auto list = listOf({"Subject: one", "X-Long: a", " \tb  ", "\tc", "subject: two",
                            "Subject :spaced", "Empty:", "  continued text  "});
  EXPECT_EQ(list.value("SUBJECT"), "one");
  // Each continuation line is trimmed and joined with one blank, so "a", " \tb  " and "\tc" read
  // as "a b c".
  EXPECT_EQ(list.value("x-long"), "a b c");
  EXPECT_EQ(list.value("Empty"), "continued text");
  EXPECT_EQ(list.indexOfName("Subject "), 5);  // the name is not trimmed
  EXPECT_EQ(list.value("Missing"), "");
  EXPECT_EQ(list.extract("subject"), (std::vector<Bytes>{"one", "two"}));

  std::size_t index = 1;
  EXPECT_EQ(list.valueFromLine(index), "a b c");
  EXPECT_EQ(index, 4u);
  index = 99;
  EXPECT_EQ(list.valueFromLine(index), "");
}

TEST(HeaderList, ContinuationLinesNeverMatchAName) {
  const auto list = listOf({"Received: from a", " by: b", "By: c"});
  EXPECT_EQ(list.value("by"), "c");
  EXPECT_EQ(HeaderList::nameOfLine(" by: b"), " by");
  EXPECT_EQ(HeaderList::nameOfLine("no colon"), "");
}

TEST(HeaderList, SetValueReplacesTheFieldWithItsContinuations) {
  auto list = listOf({"A: 1", "Subject: old", " continued", "B: 2"});
  // The field keeps its place, loses its continuation line and takes the caller's spelling of the
  // name. An empty value removes the field instead, and a name not yet in the list is appended.
  // addValue does not replace: it skips an empty name or value and lets A occur twice.
  list.setValue("subject", "new");
  EXPECT_EQ(list.lines(), (std::vector<Bytes>{"A: 1", "subject: new", "B: 2"}));
  list.setValue("Subject", "");
  EXPECT_EQ(list.lines(), (std::vector<Bytes>{"A: 1", "B: 2"}));
  list.setValue("C", "3");
  list.addValue("D", "");
  list.addValue("", "x");
  list.addValue("A", "again");
  EXPECT_EQ(list.lines(), (std::vector<Bytes>{"A: 1", "B: 2", "C: 3", "A: again"}));
}

TEST(HeaderList, StoredFieldsAreFolded) {
  HeaderList list;
  // The first line ends after the comma that brings it to 76 characters; the blank that followed
  // the comma opens the second line and marks it as a continuation. Reading joins the two again
  // without loss.
  list.addValue("To", "alice@example.com, bob@example.com, carol@example.com, dave@example.com, "
                      "eve@example.com");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.lines()[0],
            "To: alice@example.com, bob@example.com, carol@example.com, dave@example.com,");
  EXPECT_EQ(list.lines()[1], " eve@example.com");
  EXPECT_EQ(list.value("to"),
            "alice@example.com, bob@example.com, carol@example.com, dave@example.com, "
            "eve@example.com");
}

TEST(HeaderList, FoldingNeverWritesAnEmptyLine) {
  HeaderList list;
  // An empty line would end the header for a reader, and the To field after it would be lost. The
  // 90 zero bytes make the value long enough to fold but are all trimmed away on reading.
  list.setValue("Subject", "x " + Bytes(90, '\0'));
  list.addLine("To: a@example.com");
  for (const auto& line : list.lines()) EXPECT_FALSE(line.empty());
  EXPECT_EQ(list.value("Subject"), "x");
  EXPECT_EQ(list.value("To"), "a@example.com");
}

TEST(HeaderList, ParametersAreReadAndReplacedInPlace) {
  auto list = listOf({"Content-Type: text/plain; charset=\"us-ascii\"; format=flowed"});
  EXPECT_EQ(list.param("content-type", "CHARSET"), "us-ascii");
  EXPECT_EQ(list.allParams("Content-Type"), "charset=\"us-ascii\"; format=flowed");
  list.setParam("Content-Type", "charset", "utf-8");
  EXPECT_EQ(list.value("Content-Type"), "text/plain; charset=\"utf-8\"; format=flowed");
  list.setParam("Content-Type", "name", "a b.txt");
  EXPECT_EQ(list.param("Content-Type", "name"), "a b.txt");
  list.setAllParams("Content-Type", "x=1");
  EXPECT_EQ(list.value("Content-Type"), "text/plain; x=1");
}

TEST(HeaderList, StdValuesRoundTrip) {
  const auto list = listOf({"A: 1", " more", "B: two"});
  // Each field becomes one name=value string with its continuations joined in, so the fold in A is
  // gone after the way back.
  EXPECT_EQ(list.toStdValues(), (std::vector<Bytes>{"A=1 more", "B=two"}));
  HeaderList copy;
  copy.addStdValues(list.toStdValues());
  EXPECT_EQ(copy.lines(), (std::vector<Bytes>{"A: 1 more", "B: two"}));
}

// The lookup the name index stands in for: every line compared with the name.
int plainIndexOfName(const HeaderList& list, std::string_view name, std::size_t from = 0) {
  // from lets a caller go on behind an earlier hit, and -1 for no hit ends such a loop.
  for (std::size_t i = from; i < list.size(); ++i) {
    if (HeaderList::lineHasName(list.lines()[i], name)) return static_cast<int>(i);
  }
  return -1;
}

struct IndexCase : fixtures::NamedRow {
  std::vector<std::string> lines;
};

// More names than the index has room for at first, so that it grows while lines are added;
// some share a key (one length, the same first eight bytes) and some come back.
IndexCase manyNames() {
  IndexCase row{{"ManyNamesThatGrowTheIndex"}, {}};
  for (int i = 0; i < 300; ++i) {
    // Starting at 1000 keeps every number at four digits, so the X-Field names agree in length as
    // well as in their first eight bytes, "X-Field-".
    const std::string number = std::to_string(1000 + i);
    row.lines.push_back("N" + number + "-Field: " + number);
    if (i % 5 == 0) row.lines.push_back("X-Field-" + number + ": shares a key");
    // i / 2 is never larger than i, so the name is already in the list: at 14 this repeats
    // N1007-Field in the other case.
    if (i % 7 == 0) row.lines.push_back("n" + std::to_string(1000 + i / 2) + "-FIELD: again");
    if (i % 11 == 0) row.lines.push_back(" continued " + number);
  }
  return row;
}

class HeaderIndex : public testing::TestWithParam<IndexCase> {};

// Finds what comparing every line finds, for every name the lines hold and some they do not,
// before and after fields are replaced and added.
TEST_P(HeaderIndex, FindsWhatTheLineByLineLookupFinds) {
  HeaderList list;
  for (const std::string& line : GetParam().lines) list.addLine(line);
  std::vector<std::string> queries = {"", ":", "a:b", "subject", "SUBJECT", "Missing", " x"};
  for (const Bytes& line : list.lines()) {
    const std::string name(HeaderList::nameOfLine(line));
    queries.push_back(name);
    queries.push_back(text::toUpperAscii(name));
    queries.push_back(name + " ");
  }
  const auto expectSameAsPlain = [&](const char* when) {
    for (const std::string& query : queries) {
      SCOPED_TRACE(std::string(when) + " query \"" + query + "\"");
      const int plain = plainIndexOfName(list, query);
      ASSERT_EQ(list.indexOfName(query), plain);
      std::vector<Bytes> all;
      for (int i = plain; i >= 0; i = plainIndexOfName(list, query, static_cast<std::size_t>(i) + 1)) {
        // valueFromLine moves its argument, so it gets a copy, and i stays on the hit for the next
        // search to start one line after it.
        std::size_t position = static_cast<std::size_t>(i);
        all.push_back(list.valueFromLine(position));
      }
      EXPECT_EQ(list.extract(query), all);
      EXPECT_EQ(list.value(query), all.empty() ? Bytes() : all.front());
    }
  };
  expectSameAsPlain("as read");
  list.setValue("Subject", "replaced");
  // front() needs a line to be there; the call above has added Subject even for the row that
  // starts empty.
  list.setValue(HeaderList::nameOfLine(list.lines().front()), "first replaced");
  list.addValue("X-Added", "value");
  // The lambda holds queries by reference, so the second run also asks for this name, along with
  // the names collected before the changes.
  queries.push_back("X-ADDED");
  expectSameAsPlain("after changes");
}

// The rows gather what could make an index differ from a plain comparison: repeated names in mixed
// case, continuation lines with a colon, an empty name, blanks before the colon, bytes above
// ASCII, names that differ in one letter or at the end, and no lines at all.
const IndexCase kIndexCases[] = {
    {"Plain", {"From: a", "To: b", "Subject: c", "Date: d"}},
    {"RepeatedAndCased", {"received: 1", "Received: 2", " continued", "RECEIVED: 3", "Subject: s"}},
    {"ContinuationWithColon", {"Received: from a", " by: b", "\tSubject: no", "By: c"}},
    {"NoColonAndLeadingColon", {"no colon here", ": empty name", "::double", "Subject: s"}},
    {"SpaceBeforeColon", {"Subject : spaced", "Subject\t: tab", "Subject: real"}},
    {"Latin1Letters", {"\xC3\x89t\xC3\xA9: utf-8 upper", "\xC3\xA9t\xC3\xA9: utf-8 lower",
                       "\xC9t\xE9: raw bytes", "\xE9T\xC9: raw swapped"}},
    {"SimilarNames", {"Content-Type: a", "Content-Typ: b", "Content-Type-X: c", "ontent-Type: d"}},
    {"Empty", {}},
    manyNames(),
};

INSTANTIATE_TEST_SUITE_P(Cases, HeaderIndex, testing::ValuesIn(kIndexCases),
                         fixtures::rowName<IndexCase>);

}  // namespace
}  // namespace lettora::mime
