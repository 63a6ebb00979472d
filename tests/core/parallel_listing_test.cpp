// SPDX-License-Identifier: GPL-3.0-or-later
// Listing and filtering on several threads give exactly what one thread gives: the same
// entries in store order, the same problem lines, the same filter decisions, and a cancelled
// listing keeps the same first entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "filter_mbox.h"
#include "fixtures/mbox_writer.h"
#include "fixtures/mbx_writer.h"
#include "fixtures/row_name.h"
#include "fixtures/small_store.h"
#include "fixtures/temp_dir.h"
#include "parallel/in_order.h"
#include "stores/byte_source.h"
#include "stores/mbox_reader.h"
#include "stores/mbox_scanner.h"
#include "stores/store.h"
#include "view/store_window.h"

namespace lettora {
namespace {

using stores::StoreKind;

// Stops at the first entry that differs and prints both sides as actual/expected. The printed
// fields are a selection: if == finds a difference in another one, the pairs in the message can
// all look the same.
testing::AssertionResult sameEntries(const std::vector<stores::ViewerNode>& actual,
                                     const std::vector<stores::ViewerNode>& expected) {
  // Sizes are compared first, because the loop uses the index of one list for both.
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure()
           << actual.size() << " entries instead of " << expected.size();
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const stores::ViewerNode& a = actual[i];
    const stores::ViewerNode& e = expected[i];
    if (a == e) continue;
    return testing::AssertionFailure()
           << "entry " << i << " differs: index " << a.index << "/" << e.index << ", line "
           << a.position << "/" << e.position << ", offset " << a.offset << "/" << e.offset
           << ", size " << a.header.size << "/" << e.header.size << ", subject \""
           << a.header.subject << "\"/\"" << e.header.subject << "\", attachments "
           << a.header.attachments << "/" << e.header.attachments;
  }
  return testing::AssertionSuccess();
}

// Line ends are plain LF; writeMbox() is given "\r\n" where a mailbox needs CRLF. The body has to
// bring its own last line break.
Bytes mail(const std::string& subject, const std::string& body) {
  return "From: sender@example.com\nTo: to@example.com\nSubject: " + subject +
         "\nDate: Tue, 5 Jan 2021 10:00:00 +0100\n\n" + body;
}

Bytes withAttachment(const std::string& subject) {
  return "From: sender@example.com\nSubject: " + subject +
         "\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"b1\"\n\n--b1\n"
         "Content-Type: text/plain\n\nSee the file.\n--b1\nContent-Type: application/pdf\n"
         "Content-Disposition: attachment; filename=\"a.pdf\"\n"
         "Content-Transfer-Encoding: base64\n\nJVBERi0xLjQK\n--b1--\n";
}

// Body lines that begin "From " but are no separators under the mailbox's rule.
const std::string kFromInBody =
    "Line one\nFrom here on, no separator\nNote: it looks like a header\n\n"
    "From a line after an empty one\nlast\n";

struct MailboxCase : fixtures::NamedRow {
  Bytes bytes;
};

// Messages 3 and 6 have an attachment. The other four have an encoded word in the subject and
// "From " lines in the body, so a wrong cut inside a body would produce extra entries.
std::vector<MailboxCase> mailboxCases() {
  std::vector<fixtures::MboxMessage> thunderbird;
  std::vector<fixtures::MboxMessage> classic;
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    const Bytes text = i % 3 == 0 ? withAttachment("Mail " + n)
                                  : mail("=?UTF-8?B?TcOkaWw=?= " + n, kFromInBody + n + "\n");
    // i % 2 alternates between 1 and 0, so neighbouring messages do not carry the same value.
    thunderbird.push_back(fixtures::thunderbirdMessage(text, i % 2, 0));
    classic.push_back(fixtures::classicMessage(text));
  }
  // The LF form is used, so removing "\n" leaves no stray "\r" behind. The file then ends in the
  // middle of a line, which must still belong to the last message.
  Bytes unbroken = fixtures::writeMbox(thunderbird).bytes;
  while (unbroken.ends_with('\n')) unbroken.pop_back();
  return {
      {{"ThunderbirdLf"}, fixtures::writeMbox(thunderbird).bytes},
      {{"ThunderbirdCrLf"}, fixtures::writeMbox(thunderbird, "\r\n").bytes},
      {{"ClassicLf"}, fixtures::writeMbox(classic).bytes},
      {{"ClassicCrLf"}, fixtures::writeMbox(classic, "\r\n").bytes},
      {{"TextBeforeTheFirstSeparator"},
       "Stray text\n\n" + fixtures::writeMbox(thunderbird).bytes},
      {{"LastLineWithoutBreak"}, unbroken},
  };
}

// Each test gets its own directory with the mailbox of its row. list() reads that same file each
// time, so two results can differ only through the threads and run length passed in.
class MailboxRuns : public testing::TestWithParam<MailboxCase> {
 protected:
  stores::MboxListing list(const parallel::Threads& threads) {
    return stores::loadMboxFile(path, true, text::Locale::classic(), message, {}, threads);
  }

  // dir must stay declared before path: members are initialised in this order, and path is what
  // dir.write() returns.
  fixtures::TempDir dir;
  std::filesystem::path path = dir.write("Inbox", GetParam().bytes);
  mime::Message message;
};

// Runs are cut where one pass begins a message, whichever byte the search starts from: on a
// separator, inside it, on the line before it, in a body line that begins "From ".
TEST_P(MailboxRuns, EveryByteFindsTheNextMessageOfOnePass) {
  // One thread is the reference, both for the offsets and for the separator rule that is passed to
  // the search below.
  const stores::MboxListing onePass = list({1});
  // The offsets are in file order, and the binary search below relies on that.
  std::vector<std::uint64_t> separators;
  for (const auto& node : onePass.nodes) separators.push_back(node.offset);
  // The text before the first separator is no message to cut at.
  if (!GetParam().bytes.starts_with("From ")) separators.erase(separators.begin());
  const stores::MemorySource source(GetParam().bytes, "Inbox");
  // The end is included: from == size() is a valid start at which nothing can be found.
  for (std::uint64_t from = 0; from <= source.size(); ++from) {
    // The first separator at or after from. With separators at 0 and 500, byte 0 gives 0, bytes 1
    // to 500 give 500, and from 501 on there is none.
    const auto expected = std::lower_bound(separators.begin(), separators.end(), from);
    const auto found = stores::findMboxSeparator(source, onePass.rule, from);
    if (expected == separators.end()) {
      EXPECT_FALSE(found) << "from byte " << from;
    } else {
      // ASSERT, because the next line dereferences the result.
      ASSERT_TRUE(found) << "from byte " << from;
      EXPECT_EQ(found->offset, *expected) << "from byte " << from;
    }
  }
}

TEST_P(MailboxRuns, RunsOfAnyLengthGiveTheListingOfOnePass) {
  const stores::MboxListing onePass = list({1});
  // The stray text before the first separator is listed as an entry of its own, which makes seven
  // out of six messages.
  ASSERT_EQ(onePass.nodes.size(), GetParam().name == "TextBeforeTheFirstSeparator" ? 7u : 6u);
  // Runs of 1 to 3 bytes are shorter than "From " itself, so a separator is spread over several
  // runs and many runs contain no start of a message. The longer ones move the cuts to other
  // places in header and body.
  for (const std::uint64_t runBytes : {1, 2, 3, 40, 97, 250, 600, 1200}) {
    const stores::MboxListing runs = list({3, runBytes});
    EXPECT_TRUE(sameEntries(runs.nodes, onePass.nodes)) << "runs of " << runBytes << " bytes";
    EXPECT_EQ(runs.problems, onePass.problems) << "runs of " << runBytes << " bytes";
    EXPECT_FALSE(runs.cancelled);
  }
}

INSTANTIATE_TEST_SUITE_P(Mailboxes, MailboxRuns, testing::ValuesIn(mailboxCases()),
                         fixtures::rowName<MailboxCase>);

// The progress call for a message comes before its entry is kept. The 25th call sets the flag, so
// message 25 is reported but not listed: 25 reports, 24 entries.
TEST(MailboxRunsCancelled, KeepTheEntriesReportedBeforeAndHearOfThemInOrder) {
  std::vector<fixtures::MboxMessage> messages;
  for (int i = 1; i <= 40; ++i) {
    messages.push_back(fixtures::thunderbirdMessage(mail("Mail " + std::to_string(i), "Body\n")));
  }
  const fixtures::MboxFile mbox = fixtures::writeMbox(messages);
  fixtures::TempDir dir;
  const auto path = dir.write("Inbox", mbox.bytes);
  // Atomic because the flag is set in the callback while other threads may be reading it.
  std::atomic<bool> cancel = false;
  std::vector<std::size_t> reported;
  // reported is a plain vector without a lock, so the callback depends on being called by one
  // thread at a time.
  const Progress progress(
      [&](std::size_t done, std::size_t) {
        reported.push_back(done);
        if (reported.size() == 25) cancel = true;
      },
      &cancel);
  mime::Message message;
  // With four threads and runs of 200 bytes, later messages may already have been read when the
  // flag is set. They must not appear in the result.
  const stores::MboxListing listing =
      stores::loadMboxFile(path, false, text::Locale::classic(), message, progress, {4, 200});
  EXPECT_TRUE(listing.cancelled);
  ASSERT_EQ(listing.nodes.size(), 24u);
  EXPECT_EQ(listing.nodes.back().header.subject, "Mail 24");
  ASSERT_EQ(reported.size(), 25u);
  // Each report gives the offset at which its message begins, in file order, although the runs are
  // read side by side.
  for (std::size_t i = 0; i < reported.size(); ++i) EXPECT_EQ(reported[i], mbox.offsets[i]);
}

// The stores of every kind, with entries that cannot be listed among them.
struct StoreCase : fixtures::NamedRow {
  StoreKind kind;
  // A plain function pointer, so the lambdas in the table cannot capture anything. It writes the
  // store into dir and returns the path to open.
  std::filesystem::path (*write)(const fixtures::TempDir& dir);
};

// 30 mails, of which the seven with a number divisible by 4 have an attachment and no "Body n"
// line.
std::vector<fixtures::StoreMail> storeMails() {
  std::vector<fixtures::StoreMail> mails;
  for (int i = 1; i <= 30; ++i) {
    const std::string n = std::to_string(i);
    mails.emplace_back(i % 4 == 0 ? withAttachment("Mail " + n) : mail("Mail " + n, "Body " + n + "\n"));
  }
  return mails;
}

const StoreCase kStoreCases[] = {
    {{"Dbx"},
     StoreKind::OutlookExpress,
     [](const fixtures::TempDir& dir) {
       auto mails = storeMails();
       // Index 7 is "Mail 8", one of those with an attachment. It still counts as an entry, since
       // the test expects 30 for each kind.
       mails[7].text.clear();  // an entry without text
       return fixtures::writeSmallStore(dir, StoreKind::OutlookExpress, mails);
     }},
    {{"Mbx"},
     StoreKind::OutlookExpress,
     [](const fixtures::TempDir& dir) {
       std::vector<fixtures::MbxMessage> messages;
       for (const auto& mail : storeMails()) {
         fixtures::MbxMessage message;
         message.text = mail.text;
         messages.push_back(message);
       }
       const fixtures::MbxFiles files = fixtures::writeMbx(messages);
       // The index lies beside the mailbox under the same base name; the path returned is that of
       // the mailbox.
       dir.write("Inbox.idx", files.index);
       return dir.write("Inbox.mbx", files.mailbox);
     }},
    {{"EmlFolder"},
     StoreKind::EmlFile,
     [](const fixtures::TempDir& dir) {
       const auto folder = fixtures::writeSmallStore(dir, StoreKind::EmlFile, storeMails());
       // The name ends in .eml like a mail's, but the folder must not be counted: the number of
       // entries stays 30.
       std::filesystem::create_directory(folder / "mail05b.eml");  // a folder, not a file
       return folder;
     }},
    {{"Mailbox"},
     StoreKind::MboxMessage,
     [](const fixtures::TempDir& dir) {
       return fixtures::writeSmallStore(dir, StoreKind::MboxMessage, storeMails());
     }},
    {{"MailboxWithZeros"},
     StoreKind::MboxMessage,
     [](const fixtures::TempDir& dir) {
       std::vector<fixtures::MboxMessage> messages;
       for (const auto& mail : storeMails()) messages.push_back(fixtures::thunderbirdMessage(mail.text));
       // The zeros go in at offsets[10], exactly where the eleventh message begins, so no message
       // is split. From there on the offsets in mbox no longer fit the bytes.
       fixtures::MboxFile mbox = fixtures::writeMbox(messages);
       // What a failed compaction leaves: a long run of zero bytes between two messages.
       mbox.bytes.insert(mbox.bytes.begin() + static_cast<std::ptrdiff_t>(mbox.offsets[10]),
                         stores::kMboxZeroRun + 1000, '\0');
       return dir.write("Inbox", mbox.bytes);
     }},
};

class StoreKinds : public testing::TestWithParam<StoreCase> {
 protected:
  // As in MailboxRuns, dir has to come before path, whose initialiser writes into it.
  fixtures::TempDir dir;
  std::filesystem::path path = GetParam().write(dir);
};

TEST_P(StoreKinds, ManyThreadsListAndFilterAsOne) {
  stores::StoreOptions one;
  one.threads = {1};
  stores::StoreOptions many;
  // Runs of 300 bytes would cut the mailbox with the long stretch of zeros into a great many
  // pieces, so that one gets larger runs.
  many.threads = {4, GetParam().name == "MailboxWithZeros" ? 100'000u : 300u};
  view::StoreWindow single(one);
  view::StoreWindow parallel(many);
  single.openFile(path, GetParam().kind);
  parallel.openFile(path, GetParam().kind);
  EXPECT_TRUE(sameEntries(parallel.store().entries(), single.store().entries()));
  EXPECT_EQ(parallel.store().problems(), single.store().problems());
  // Two empty listings would also be equal; the fixed number rules that out.
  EXPECT_EQ(single.store().entries().size(), 30u);

  for (const auto field : {view::FilterField::Body, view::FilterField::Source,
                           view::FilterField::FromSubjectToBody}) {
    // Both windows get the same field and text, so the passes may differ only by the number of
    // threads. They are compared with each other, not with a fixed list of matches.
    for (auto* window : {&single, &parallel}) {
      window->filter().setField(field);
      window->filter().setText("body 1");
    }
    const view::FilterPass expected = single.filter().evaluate(single.list(), single.loader());
    const view::FilterPass actual = parallel.filter().evaluate(parallel.list(), parallel.loader());
    EXPECT_EQ(actual.visible, expected.visible) << view::filterFieldText(field);
    EXPECT_EQ(actual.decided, expected.decided) << view::filterFieldText(field);
    EXPECT_EQ(actual.error, expected.error) << view::filterFieldText(field);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreKinds, testing::ValuesIn(kStoreCases),
                         fixtures::rowName<StoreCase>);

// The filter benchmark's mailbox: every kind of message it writes, cut into many runs.
TEST(GeneratedMailbox, ManyThreadsListAndFilterAsOne) {
  fixtures::TempDir dir;
  const auto path = dir.path() / "generated";
  // 3 << 20 is 3,145,728, which is 48 times the run length of 64 * 1024 used below.
  bench::writeFilterMailbox(path, 3 << 20);
  for (const bool attachments : {true, false}) {
    stores::StoreOptions one;
    one.evaluateAttachments = attachments;
    one.threads = {1};
    // Copied from one, so that evaluateAttachments is the same in both and just the threads
    // differ.
    stores::StoreOptions many = one;
    many.threads = {4, 64 * 1024};
    view::StoreWindow single(one);
    view::StoreWindow parallel(many);
    single.openFile(path, StoreKind::MboxMessage);
    parallel.openFile(path, StoreKind::MboxMessage);
    ASSERT_GT(single.store().entries().size(), 20u);
    EXPECT_TRUE(sameEntries(parallel.store().entries(), single.store().entries()));
    // The listing is compared with and without attachments, the filter just in the first round.
    if (!attachments) continue;
    for (auto* window : {&single, &parallel}) {
      window->filter().setField(view::FilterField::Body);
      window->filter().setText("café ZÜRICH");
      window->filter().toggle(window->list(), window->loader());
    }
    // The filter has to keep some entries and hide others. If it kept all or none, the comparison
    // below would prove little.
    EXPECT_GT(single.list().visibleCount(), 0u);
    EXPECT_LT(single.list().visibleCount(), single.list().entryCount());
    for (std::size_t e = 0; e < single.list().entryCount(); ++e) {
      EXPECT_EQ(parallel.list().isVisible(e), single.list().isVisible(e)) << "entry " << e;
    }
  }
}

// Items 0 to 36 must reach take() in order before the exception of item 37 reaches the caller,
// with one thread as with four. Other threads may have worked on later items by then; their
// results are not handed over.
TEST(InOrder, AFailingItemSurfacesAfterTheItemsBeforeIt) {
  for (const unsigned threads : {1u, 4u}) {
    std::vector<std::size_t> taken;
    const auto work = [](std::size_t i, unsigned) {
      if (i == 37) throw std::runtime_error("item 37");
      return i * 2;
    };
    // Checks that each result arrives with its own index, for example 10 with item 5. taken has no
    // lock, so the calls must not overlap.
    const auto take = [&](std::size_t i, std::size_t doubled) {
      EXPECT_EQ(doubled, i * 2);
      taken.push_back(i);
      return true;
    };
    EXPECT_THROW(parallel::forEachInOrder(threads, 500, Progress(), work, take),
                 std::runtime_error);
    // 37 items, numbers 0 to 36. taken is created anew for each number of threads, so nothing is
    // carried over from the round before.
    ASSERT_EQ(taken.size(), 37u) << threads << " threads";
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], i);
  }
}

}  // namespace
}  // namespace lettora
