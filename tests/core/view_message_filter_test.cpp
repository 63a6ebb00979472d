// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/row_name.h"
#include "fixtures/small_store.h"
#include "view/message_filter.h"

namespace lettora::view {
namespace {

using stores::StoreKind;

// Runs MessageFilter over three small mails and compares the numbers of the rows left visible.
// Setting a field and a text just records the choice; applyFilter, or toggle when it switches the
// filter on, then goes through the rows of a StoreView, reads entries through the EntryLoader
// where needed and sets their visibility. The table repeats its rows for three kinds of store,
// since the outcome must not depend on how a mail is kept. The FilterBar tests look at what lasts
// between passes: the on state, the history of texts and the visibility of rows.
const std::vector<fixtures::StoreMail> kMails = {
    {"From: Ann Smith <ann@example.com>\n"
     "To: bob@example.com\n"
     "Subject: Quarterly report\n"
     "Received: from relay.example.net\n"
     "\n"
     "Please see the figures.\n"},
    {"From: CARL <carl@example.com>\n"
     "To: team@example.com\n"
     "Subject: Lunch\n"
     "\n"
     "Pizza at noon.\n"},
    {"From: ann@example.com\n"
     "Sender: Dora <dora@example.com>\n"
     "To: Ann <ann@example.com>\n"
     "Subject: Minutes\n"
     "MIME-Version: 1.0\n"
     "Content-Type: multipart/alternative; boundary=\"b1\"\n"
     "\n"
     "--b1\n"
     "Content-Type: text/plain; charset=utf-8\n"
     "Content-Transfer-Encoding: quoted-printable\n"
     "\n"
     "The bud=\n"
     "get is approved, M=C3=BCller.\n"
     "--b1--\n"},
};

// The numbers of the visible rows.
std::vector<int> visibleNumbers(const StoreView& list) {
  std::vector<int> numbers;
  // Goes by display order and skips hidden rows. The index counts from 0, so the mails above are
  // rows 1 to 3.
  for (std::size_t e : list.order()) {
    if (list.isVisible(e)) numbers.push_back(list.entry(e).node.index + 1);
  }
  return numbers;
}

struct FilterCase : fixtures::NamedRow {
  // No value means that no field was chosen, which hides every row. That differs from an empty
  // text in a chosen field, which matches every row.
  std::optional<FilterField> field;
  std::string text;
  std::vector<int> visible;
};

class ApplyFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(ApplyFilter, LeavesTheMatchingRowsInEveryKindOfStore) {
  for (const StoreKind kind :
       {StoreKind::OutlookExpress, StoreKind::EmlFile, StoreKind::MboxMessage}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Store, list and filter are made anew for each kind, so no visibility or text carries over.
    // The store comes first because the list and the loader are built on it.
    const fixtures::OpenedStore opened(kind, kMails);
    StoreView list(opened.store);
    EntryLoader loader(opened.store);
    MessageFilter filter;
    filter.setField(GetParam().field);
    filter.setText(GetParam().text);
    filter.applyFilter(list, loader);
    EXPECT_EQ(visibleNumbers(list), GetParam().visible);
  }
}

// Mail 3 has ann@ in its From field but also a Sender, so a From search for "ann" finds row 1
// alone; the wider search finds row 3 through its To field. Its body is stored as "bud=", a line
// break and "get": decoding joins the word, so Body finds "budget" and Source does not. The relay
// stands in a Received field, which Source covers and Body does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyFilter,
    testing::Values(
        FilterCase{"NoFieldChosenHidesEveryRow", std::nullopt, "ann", {}},
        FilterCase{"FromFindsCapitals", FilterField::From, "carl", {2}},
        FilterCase{"FromSearchesTheSenderWhereThereIsOne", FilterField::From, "ann", {1}},
        FilterCase{"FromFindsTheSender", FilterField::From, "DORA", {3}},
        FilterCase{"Subject", FilterField::Subject, "REPORT", {1}},
        FilterCase{"To", FilterField::To, "ann@", {3}},
        FilterCase{"FromSubjectToSearchesAllThree", FilterField::FromSubjectTo, "ann", {1, 3}},
        FilterCase{"FromSubjectToIgnoresTheBody", FilterField::FromSubjectTo, "pizza", {}},
        FilterCase{"FromSubjectToBodyFindsTheBody", FilterField::FromSubjectToBody, "pizza", {2}},
        FilterCase{"FromSubjectToBodyFindsCells", FilterField::FromSubjectToBody, "lunch", {2}},
        FilterCase{"BodyIsDecoded", FilterField::Body, "budget", {3}},
        FilterCase{"BodyIgnoresCaseBeyondAscii", FilterField::Body, "müller", {3}},
        FilterCase{"BodyIsNotTheHeader", FilterField::Body, "relay.example", {}},
        FilterCase{"SourceIsTheRawText", FilterField::Source, "budget", {}},
        FilterCase{"SourceFindsHeadersNoColumnShows", FilterField::Source, "RELAY.example", {1}},
        FilterCase{"EmptyTextMatchesEveryRow", FilterField::Subject, "", {1, 2, 3}}),
    fixtures::rowName<FilterCase>);

class FilterBar : public testing::Test {
 protected:
  fixtures::OpenedStore m_opened{StoreKind::EmlFile, kMails};
  // Needs m_opened to be built before it, and the list and loader below need this reference, so
  // the order of these members matters. GoogleTest makes a new fixture for every test.
  const stores::Store& m_store = m_opened.store;
  StoreView m_list{m_store};
  EntryLoader m_loader{m_store};
  MessageFilter m_filter;
};

TEST_F(FilterBar, ToggleFiltersThenShowsAllAgain) {
  // The filter goes on even without a field, and the pass then hides all three rows.
  m_filter.toggle(m_list, m_loader);  // no field chosen yet
  EXPECT_TRUE(m_filter.isOn());
  EXPECT_EQ(m_list.statusText(m_filter.isOn()), "Total: 3   Visible: 0");

  m_filter.setField(FilterField::Subject);
  m_filter.setText("Minutes");
  EXPECT_TRUE(visibleNumbers(m_list).empty());  // a new choice waits for the next pass
  // This call switches the filter off and shows all rows; the choice made above is not applied
  // until the next call switches it on. The visible count thus goes from 0 to 3 to 1.
  m_filter.toggle(m_list, m_loader);
  EXPECT_FALSE(m_filter.isOn());
  EXPECT_EQ(visibleNumbers(m_list), (std::vector<int>{1, 2, 3}));
  m_filter.toggle(m_list, m_loader);
  EXPECT_EQ(visibleNumbers(m_list), (std::vector<int>{3}));
  EXPECT_EQ(m_list.statusText(m_filter.isOn()), "Total: 3   Visible: 1");
}

TEST_F(FilterBar, HistoryKeepsEachTextOnceIgnoringCase) {
  m_filter.setField(FilterField::From);
  // Six texts leave three entries, in the order of first use and with the first spelling: "ANN"
  // adds nothing after "Ann". The last pair differs in a letter beyond ASCII, so comparing ASCII
  // letters alone would keep both.
  for (const char* text : {"Ann", "bob", "ANN", "Bob", "Müller", "MÜLLER"}) {
    m_filter.setText(text);
    m_filter.applyFilter(m_list, m_loader);
  }
  EXPECT_EQ(m_filter.history(), (std::vector<std::string>{"Ann", "bob", "Müller"}));
}

TEST_F(FilterBar, AnEntryThatCannotBeReadEndsThePassAtItsRow) {
  m_filter.setField(FilterField::Subject);
  m_filter.setText("Lunch");
  m_filter.applyFilter(m_list, m_loader);
  // The start has to be row 2 alone. Then row 1 turning visible shows a new decision, and row 2
  // staying visible shows that the failure left it as it was.
  ASSERT_EQ(visibleNumbers(m_list), (std::vector<int>{2}));

  // In this kind of store each entry has a file of its own, so removing the second one spoils row
  // 2 and leaves the others readable.
  std::filesystem::remove(m_store.entries()[1].fileName);
  m_filter.setField(FilterField::Body);
  m_filter.setText("see the figures");
  EXPECT_THROW(m_filter.applyFilter(m_list, m_loader), Error);
  // Row 1 has its new visibility; row 2 failed; row 3 keeps its old one.
  EXPECT_EQ(visibleNumbers(m_list), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace lettora::view
