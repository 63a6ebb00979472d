// SPDX-License-Identifier: GPL-3.0-or-later
// Long work of a store window: progress, cancellation and what each keeps when cancelled.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/row_name.h"
#include "fixtures/small_store.h"
#include "view/address_collection.h"
#include "view/message_saver.h"
#include "view/store_window.h"

namespace lettora::view {
namespace {

using stores::StoreKind;

// Builds small mail stores in a temporary directory and opens them through StoreWindow to check
// listing, filtering, saving and address collection, each both run to the end and cancelled
// halfway. CancellingProgress supplies the cancellation: it raises its own flag from inside the
// progress callback, so the stop falls on a known step. StoreWindowListing repeats its tests for
// three store kinds, while StoreWindowWork runs on one mailbox of five mails. Mails are numbered
// from 1, so the entry at index 1 is "Mail 2". The last test filters and re-reads one store from
// two threads.
std::vector<fixtures::StoreMail> numberedMails(int count) {
  std::vector<fixtures::StoreMail> mails;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i + 1);
    mails.emplace_back("From: sender" + n + "@example.com\nTo: to@example.com\nSubject: Mail " + n +
                       "\n\nBody " + n + "\n");
  }
  return mails;
}

// A progress that cancels itself once `after` steps were reported.
struct CancellingProgress {
  // The step that reaches `after` is the one that raises the flag. With 3, the reports 1 and 2
  // pass and the third cancels, so listing and saving keep two items.
  explicit CancellingProgress(std::size_t after)
      : progress([this, after](std::size_t, std::size_t) {
          if (++steps >= after) cancel = true;
        },
                 &cancel) {}

  // The atomic also makes the struct impossible to copy, which keeps the captured `this` and the
  // pointer to this flag valid.
  std::atomic<bool> cancel = false;
  std::size_t steps = 0;
  // Declared last, so the flag and the counter are initialised before the progress that refers to
  // them.
  Progress progress;
};

struct KindCase : fixtures::NamedRow {
  StoreKind kind;
};

const KindCase kKinds[] = {{"OutlookExpress", StoreKind::OutlookExpress},
                           {"EmlFolder", StoreKind::EmlFile},
                           {"Mailbox", StoreKind::MboxMessage}};

class StoreWindowListing : public testing::TestWithParam<KindCase> {
 protected:
  fixtures::TempDir dir;
  // Initialised after `dir`, because the store is written into that directory.
  std::filesystem::path path = fixtures::writeSmallStore(dir, GetParam().kind, numberedMails(6));
};

TEST_P(StoreWindowListing, ReportsEveryEntryAndOpensOnce) {
  std::size_t reports = 0;
  StoreWindow window;
  // The null flag means this progress only reports and cannot cancel.
  window.openFile(path, GetParam().kind, Progress([&](std::size_t, std::size_t) { ++reports; }, nullptr));
  EXPECT_EQ(window.list().entryCount(), 6u);
  EXPECT_EQ(reports, 6u);
  EXPECT_FALSE(window.store().listingCancelled());
  // A window opens one store in its life; a second openFile throws, even for the same path.
  EXPECT_THROW(window.openFile(path, GetParam().kind), std::logic_error);
}

TEST_P(StoreWindowListing, CancelledKeepsTheEntriesListedSoFar) {
  CancellingProgress cancelling(3);
  StoreWindow window;
  window.openFile(path, GetParam().kind, cancelling.progress);
  EXPECT_TRUE(window.store().listingCancelled());
  // The third report cancels before the third entry is kept, so 2 of the 6 remain.
  EXPECT_EQ(window.list().entryCount(), 2u);
  EXPECT_EQ(window.list().entry(1).node.header.subject, "Mail 2");
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreWindowListing, testing::ValuesIn(kKinds),
                         fixtures::rowName<KindCase>);

class StoreWindowWork : public testing::Test {
 protected:
  void SetUp() override {
    window.openFile(fixtures::writeSmallStore(dir, StoreKind::MboxMessage, numberedMails(5)),
                    StoreKind::MboxMessage);
  }

  // Declared before the window, so the window is destroyed first and the directory after it.
  fixtures::TempDir dir;
  StoreWindow window;
};

TEST_F(StoreWindowWork, CancelledFilterLeavesRowsAndStateAsTheyWere) {
  // One row hidden by hand gives 4 visible of 5, a state that neither a reset to all rows nor a
  // partly applied filter would show.
  window.list().setVisible(0, false);
  window.filter().setField(FilterField::Body);
  window.filter().setText("Body 3");
  CancellingProgress cancelling(2);
  window.filter().toggle(window.list(), window.loader(), cancelling.progress);
  EXPECT_FALSE(window.filter().isOn());
  EXPECT_EQ(window.list().visibleCount(), 4u);
  EXPECT_FALSE(window.list().isVisible(0));

  // The cancelled toggle left the filter off, so this one turns it on and only the mail with "Body
  // 3" stays visible.
  window.filter().toggle(window.list(), window.loader());
  EXPECT_TRUE(window.filter().isOn());
  EXPECT_EQ(window.list().visibleCount(), 1u);
}

TEST_F(StoreWindowWork, FilterPassChangesNothingUntilApplied) {
  window.filter().setField(FilterField::Subject);
  window.filter().setText("Mail 4");
  // evaluate only returns its decisions; the rows change when applyPass writes them to the list.
  // That split is what allows a pass to be computed away from the list's own thread.
  const FilterPass pass = window.filter().evaluate(window.list(), window.loader());
  EXPECT_EQ(window.list().visibleCount(), 5u);
  EXPECT_EQ(pass.decided, 5u);
  MessageFilter::applyPass(window.list(), pass);
  EXPECT_EQ(window.list().visibleCount(), 1u);
}

TEST_F(StoreWindowWork, CancelledSaveKeepsTheFilesWrittenSoFar) {
  fixtures::TempDir target;
  window.list().checkAll();
  CancellingProgress cancelling(3);
  SaveCallbacks callbacks;
  // The copied progress still points back to `cancelling`, which therefore has to outlive saveAll.
  callbacks.progress = cancelling.progress;
  const SaveResult result =
      saveAll(window.list(), window.loader(), SaveMode::Eml, target.path().string(), callbacks);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.messages, 2);
  // Files are counted on disk as well, since a partly written third one would not show in the
  // result's count.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(target.path())) {
    ++files;
  }
  EXPECT_EQ(files, 2u);
}

TEST_F(StoreWindowWork, CancelledCollectionCollectsNothing) {
  // The very first report cancels. Unlike listing and saving, collection returns no partial
  // result.
  CancellingProgress cancelling(1);
  const CollectedAddresses collected =
      gatherEmail(window.store().entries(), window.locale(), cancelling.progress);
  EXPECT_TRUE(collected.cancelled);
  EXPECT_TRUE(collected.entries.empty());
  // The same entries without cancellation do give addresses, so the empty result above comes from
  // the cancelling.
  EXPECT_FALSE(gatherEmail(window.store().entries(), window.locale()).entries.empty());
}

TEST_F(StoreWindowWork, EntryByNumberNamesTheListsNumber) {
  EXPECT_EQ(window.entryByNumber(3).header.subject, "Mail 3");
  // Numbers start at 1 and the store has five mails, so 9 names no entry.
  EXPECT_THROW(window.entryByNumber(9), Error);
}

// A worker filters a store while another thread re-reads its entries, as a store window's
// worker and its UI thread do; both see what one thread alone sees.
TEST(StoreWindowThreads, FilterAndReReadingShareOneStore) {
  fixtures::TempDir dir;
  StoreWindow window;
  // Bodies long enough that the entries span several read-ahead windows, so both threads
  // move the window.
  std::vector<fixtures::StoreMail> mails = numberedMails(60);
  for (fixtures::StoreMail& mail : mails) mail.text += std::string(4000, 'x') + "\n";
  window.openFile(fixtures::writeSmallStore(dir, StoreKind::OutlookExpress, mails),
                  StoreKind::OutlookExpress);
  // Texts read before the worker starts, as the reference for the reads made beside it.
  std::vector<Bytes> alone;
  for (const stores::ViewerNode& node : window.store().entries()) {
    alone.push_back(window.store().messageView(node).text);
  }
  window.filter().setField(FilterField::Body);
  window.filter().setText("Body 4");
  const FilterPass expected = window.filter().evaluate(window.list(), window.loader());

  FilterPass pass;
  // The filter's field and text are set before the thread starts and stay unchanged while it runs.
  std::thread worker([&] {
    for (int round = 0; round < 20; ++round) {
      pass = window.filter().evaluate(window.list(), window.loader());
    }
  });
  std::size_t mismatches = 0;
  for (int round = 0; round < 20; ++round) {
    for (std::size_t i = 0; i < alone.size(); ++i) {
      // Mismatches are counted instead of checked one by one, so 20 rounds of 60 mails end in a
      // single result.
      if (window.store().messageView(window.store().entries()[i]).text != alone[i]) ++mismatches;
    }
  }
  // `pass` belongs to the worker until the join; reading it earlier would be a data race.
  worker.join();
  EXPECT_EQ(mismatches, 0u);
  EXPECT_EQ(pass.visible, expected.visible);
}

}  // namespace
}  // namespace lettora::view
