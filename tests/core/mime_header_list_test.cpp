// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "mime/header_list.h"

namespace lettora::mime {
namespace {

HeaderList listOf(std::initializer_list<const char*> lines) {
  HeaderList list;
  for (const char* line : lines) list.addLine(line);
  return list;
}

TEST(HeaderList, LookupUnfoldsAndTakesTheFirstField) {
  const auto list = listOf({"Subject: one", "X-Long: a", " \tb  ", "\tc", "subject: two",
                            "Subject :spaced", "Empty:", "  continued text  "});
  EXPECT_EQ(list.value("SUBJECT"), "one");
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
  EXPECT_EQ(list.toStdValues(), (std::vector<Bytes>{"A=1 more", "B=two"}));
  HeaderList copy;
  copy.addStdValues(list.toStdValues());
  EXPECT_EQ(copy.lines(), (std::vector<Bytes>{"A: 1 more", "B: two"}));
}

}  // namespace
}  // namespace lettora::mime
