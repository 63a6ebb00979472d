// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/english_collation.h"
#include "fixtures/list_node.h"
#include "fixtures/row_name.h"
#include "fixtures/small_store.h"
#include "view/address_collection.h"

namespace lettora::view {
namespace {

using fixtures::ListNode;
using stores::ViewerNode;

// Tests how mail addresses are collected for display. The first suite turns one written address
// into an entry of the form "ADDRESS = NAME"; the second gathers such entries from hand-built list
// nodes, without duplicates and sorted; the third does the same with nodes listed by real stores
// of several kinds. The gathering tests need the English collation and are skipped where that
// locale is not installed.
struct ParseCase : fixtures::NamedRow {
  std::string text;
  std::string expected;
};

class ParseAddressEntry : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseAddressEntry, GivesAddressAndName) {
  EXPECT_EQ(parseAddressEntry(GetParam().text), GetParam().expected);
}

// The name is what stands before the first "<", and the address runs from there to the next ">" or
// to the end. A ">" before the bracket is therefore part of the name: "x>y <a@x>" gives "A@X =
// X>Y". Both sides are trimmed. Upper-casing touches ASCII letters only, so ö stays as it is, and
// an empty text still gives the separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseAddressEntry,
    testing::Values(
        ParseCase{"NameAndAddress", " Ann Lee < ann@example.com > ", "ANN@EXAMPLE.COM = ANN LEE"},
        ParseCase{"BareAddress", "bob@example.com", "BOB@EXAMPLE.COM = "},
        ParseCase{"BareAddressTrimmed", " bob@example.com ", "BOB@EXAMPLE.COM = "},
        ParseCase{"OnlyTheFirstBracketedAddress", "A <a@x>, B <b@x>", "A@X = A"},
        ParseCase{"GreaterThanBeforeTheBracket", "x>y <a@x>", "A@X = X>Y"},
        ParseCase{"UnclosedBracketRunsToTheEnd", "Ann <ann@x", "ANN@X = ANN"},
        ParseCase{"OnlyAsciiLettersUpperCased", "Jörg Ärger <jörg@x>", "JöRG@X = JöRG ÄRGER"},
        ParseCase{"Empty", "", " = "}),
    fixtures::rowName<ParseCase>);

struct GatherCase : fixtures::NamedRow {
  // The nodes are gathered together in one call, so duplicates are also found across messages.
  std::vector<ViewerNode> nodes;
  std::vector<std::string> expected;
};

class GatherEmail : public testing::TestWithParam<GatherCase> {};

TEST_P(GatherEmail, CollectsDistinctSortedEntries) {
  const auto english = fixtures::englishCollation();
  // Skipping leaves the test body, so the collation is not dereferenced below when there is none.
  if (!english) GTEST_SKIP() << "the en_US.UTF-8 locale is not installed";
  const CollectedAddresses result = gatherEmail(GetParam().nodes, *english);
  EXPECT_EQ(result.entries, GetParam().expected);
  // The number in the caption counts the distinct entries, not the addresses read: three spellings
  // of one address and name show as 1.
  EXPECT_EQ(result.caption,
            "  E-Mail Addresses (" + std::to_string(GetParam().expected.size()) + ")");
}

// Duplicates are judged on the whole upper-cased entry, so one address under two names stays
// twice. A sender replaces From entirely: a bare sender doesn't borrow From's name. A comma inside
// quotes doesn't split the list, and the quotes stay in the name. Collation puts "éMILE@X" between
// ADAM and ZED, where byte order would put it after ZED. Pieces without an @ are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, GatherEmail,
    testing::Values(
        GatherCase{"FromWithItsName", {ListNode().from("Ann <ann@x>")}, {"ANN@X = ANN"}},
        GatherCase{"BareFromHasNoName", {ListNode().from("ann@x")}, {"ANN@X = "}},
        GatherCase{"SenderTakesThePlaceOfFrom",
                   {ListNode().from("Ann <ann@x>").sender("Office <office@x>")},
                   {"OFFICE@X = OFFICE"}},
        GatherCase{"BareSenderIsNoName",
                   {ListNode().from("Ann <ann@x>").sender("office@x")},
                   {"OFFICE@X = "}},
        GatherCase{"SameAddressAndNameInOtherCaseOnce",
                   {ListNode().from("ann lee <Ann@X>"), ListNode().from("Ann Lee <ann@x>"),
                    ListNode().sendTo("ANN LEE <ANN@X>")},
                   {"ANN@X = ANN LEE"}},
        GatherCase{"SameAddressWithTwoNamesTwice",
                   {ListNode().from("Ann <ann@x>"), ListNode().from("A. Lee <ann@x>")},
                   {"ANN@X = A. LEE", "ANN@X = ANN"}},
        GatherCase{"EveryToAddress",
                   {ListNode().sendTo("Bob <bob@x>, carl@x; \"Doe, Dan\" <dan@x>")},
                   {"BOB@X = BOB", "CARL@X = ", "DAN@X = \"DOE, DAN\""}},
        GatherCase{
            "CcAndBccToo", {ListNode().cc("cc@x").bcc("Bea <bcc@x>")}, {"BCC@X = BEA", "CC@X = "}},
        GatherCase{
            "NonAsciiNameLettersKept", {ListNode().from("Émile Zöe <ez@x>")}, {"EZ@X = ÉMILE ZöE"}},
        GatherCase{"SortedIgnoringCase",
                   {ListNode().from("zed@x"), ListNode().from("émile@x"),
                    ListNode().from("Adam <adam@x>")},
                   {"ADAM@X = ADAM", "éMILE@X = ", "ZED@X = "}},
        GatherCase{"NothingWithoutAnAt",
                   {ListNode().from("undisclosed").sendTo("list; ;,"), ListNode()},
                   {}}),
    fixtures::rowName<GatherCase>);

struct KindCase : fixtures::NamedRow {
  stores::StoreKind kind;
};

// Runs one message through each kind of store, so that a header lost in one kind's listing shows
// up.
class GatherFromStore : public testing::TestWithParam<KindCase> {};

// The header summaries a store is listed with carry CC and BCC, so their addresses are found.
TEST_P(GatherFromStore, FindsEveryAddressOfTheMessages) {
  const auto english = fixtures::englishCollation();
  if (!english) GTEST_SKIP() << "the en_US.UTF-8 locale is not installed";
  // The sender, To, Cc and Bcc each hold an address of their own, so a missing entry tells which
  // header was lost. The Bcc name is an encoded word: =C3=89 is the UTF-8 form of É.
  const fixtures::OpenedStore opened(GetParam().kind,
                                     {{"From: Ann <ann@x>\nTo: bob@x\nCc: Carl <carl@x>, dan@x\n"
                                       "Bcc: =?utf-8?Q?=C3=89ve?= <eve@x>\nSubject: s\n\nbody\n"}});
  // The decoded Bcc name comes out in quotes, "ÉVE", and the quotes are part of the entry.
  EXPECT_EQ(gatherEmail(opened.store.entries(), *english).entries,
            (std::vector<std::string>{"ANN@X = ANN", "BOB@X = ", "CARL@X = CARL",
                                      "DAN@X = ", "EVE@X = \"ÉVE\""}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, GatherFromStore,
                         testing::Values(KindCase{"OutlookExpress",
                                                  stores::StoreKind::OutlookExpress},
                                         KindCase{"EmlFolder", stores::StoreKind::EmlFile},
                                         KindCase{"Mbox", stores::StoreKind::MboxMessage}),
                         fixtures::rowName<KindCase>);

}  // namespace
}  // namespace lettora::view
