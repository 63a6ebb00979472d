// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/demo_store.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"
#include "stores/store.h"

namespace lettora::stores {
namespace {

// Checks that one set of demo messages, written out as several kinds of mail store, reads back the
// same from each. Every parameter row picks one written store by index, opens it as the given kind
// and compares its entries, in order, with the fixture's message list. Two header values are read
// per kind: priority and the attachment mark have their own expectation for Outlook Express.
struct DemoCase : fixtures::NamedRow {
  std::size_t store;  // which of the written stores
  StoreKind kind;
  std::string type;

};

class DemoStore : public testing::TestWithParam<DemoCase> {};

// Every kind lists the same messages with the same header columns.
TEST_P(DemoStore, ListsEveryDemoMessage) {
  fixtures::TempDir dir;
  const auto stores = fixtures::writeDemoStore(dir.path() / "demo");
  Store store;
  store.openFile(stores[GetParam().store], GetParam().kind);
  EXPECT_EQ(store.storeType(), GetParam().type);
  EXPECT_TRUE(store.problems().empty());
  const auto messages = fixtures::demoMessages();
  // Must stop the test on a mismatch, because the checks below index entries by fixed positions
  // and by the fixture's count.
  ASSERT_EQ(store.entries().size(), messages.size());
  std::vector<std::string> subjects;
  for (const ViewerNode& node : store.entries()) subjects.push_back(node.header.subject);
  EXPECT_EQ(subjects,
            (std::vector<std::string>{"Lunch on Friday", "This week's news", "Our new logo",
                                      "Minutes of the meeting", "Grüße aus München"}));
  EXPECT_EQ(store.entries()[4].header.from, "\"Jürgen Müller\" <juergen@example.de>");
  EXPECT_EQ(store.entries()[1].header.priority,
            GetParam().kind == StoreKind::OutlookExpress ? 3u : 1u);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (GetParam().kind == StoreKind::OutlookExpress) {
      // Masking leaves the other flag bits out of the comparison, so they may hold anything.
      EXPECT_EQ(store.msgInfo(store.entries()[i]).flags & message_flags::kHasAttachments,
                messages[i].hasAttachments ? message_flags::kHasAttachments : 0u);
    } else {
      EXPECT_EQ(store.entries()[i].header.attachments, messages[i].hasAttachments) << i;
    }
    // The blank line that ends the header must be present in CR LF form, whatever kind the store
    // is.
    EXPECT_NE(store.messageView(store.entries()[i]).text.find("\r\n\r\n"), Bytes::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DemoStore,
    testing::Values(DemoCase{"Dbx", 0, StoreKind::OutlookExpress, "Outlook Express 5/6"},
                    DemoCase{"Mbox", 1, StoreKind::MboxMessage, "Mozilla Thunderbird"},
                    DemoCase{"EmlFolder", 2, StoreKind::EmlFile, "EML folder"}),
    fixtures::rowName<DemoCase>);

}  // namespace
}  // namespace lettora::stores
