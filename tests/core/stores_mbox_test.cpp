// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "fixtures/mbox_writer.h"
#include "fixtures/row_name.h"
#include "fixtures/scoped_time_zone.h"
#include "fixtures/temp_dir.h"
#include "stores/byte_source.h"
#include "stores/mbox_reader.h"
#include "stores/mbox_scanner.h"
#include "stores/mbox_window.h"
#include "stores/store.h"

namespace lettora::stores {
namespace {

Bytes mail(std::string_view subject, std::string_view extraHeaders = "") {
  return "From: Ann <ann@example.com>\nTo: bob@example.com, Cy <cy@example.com>\nSubject: " +
         Bytes(subject) + "\nDate: Tue, 05 Jan 2021 10:00:00 +0100\n" + Bytes(extraHeaders) +
         "\nbody of " + Bytes(subject) + "\n";
}

Bytes withCrLf(BytesView text) {
  Bytes result;
  for (const char c : text) result += c == '\n' ? Bytes("\r\n") : Bytes(1, c);
  return result;
}

std::vector<ViewerNode> listMbox(const std::filesystem::path& file, bool evaluateAttachments) {
  mime::Message message;
  return loadMboxFile(file, evaluateAttachments, text::Locale::classic(), message).nodes;
}

TEST(MboxListing, MakesOneNodePerMessageWithItsPlaceAndHeader) {
  fixtures::ScopedTimeZone zone("Europe/Berlin");
  fixtures::TempDir dir;
  const auto mbox = fixtures::writeMbox(
      {fixtures::thunderbirdMessage(mail("first")), fixtures::thunderbirdMessage(mail("second"))});
  const auto file = dir.write("Inbox", mbox.bytes);
  mime::Message message;
  const MboxListing listing = loadMboxFile(file, false, text::Locale::classic(), message);
  EXPECT_EQ(listing.rule, MboxRule::Thunderbird);
  ASSERT_EQ(listing.nodes.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const ViewerNode& node = listing.nodes[i];
    EXPECT_EQ(node.index, static_cast<std::int32_t>(i));
    EXPECT_EQ(node.kind, StoreKind::MboxMessage);
    EXPECT_EQ(node.position, mbox.lines[i]);
    EXPECT_EQ(node.offset, mbox.offsets[i]);
    EXPECT_EQ(node.fileName, file.string());
    EXPECT_EQ(node.header.from, "Ann <ann@example.com>");
    EXPECT_EQ(node.header.sendTo, "bob@example.com, Cy <cy@example.com>");
    EXPECT_EQ(node.header.timestamp.toIso8601(), "2021-01-05T10:00:00+01:00");
    EXPECT_FALSE(node.header.date.empty());
  }
  EXPECT_EQ(listing.nodes[0].header.subject, "first");
  EXPECT_EQ(listing.nodes[1].header.subject, "second");
  // The first run: "From - ..." (31), the two status lines (22 + 27), the message's lines and
  // the empty line after it, then the next "From " line.
  const std::int64_t messageChars = static_cast<std::int64_t>(mail("first").size()) - 6;
  EXPECT_EQ(listing.nodes[0].header.size, 31 + 22 + 27 + messageChars + 31);
}

struct StatusCase : fixtures::NamedRow {
  Bytes statusLines;  // written after the "From " line
  bool read;
  bool attachments;
};

class MboxStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(MboxStatus, ReadAndAttachmentBitsComeFromTheStatusHeaders) {
  fixtures::TempDir dir;
  const auto mbox =
      fixtures::writeMbox({{"From - x", GetParam().statusLines + "X-UIDL: 1\n" + mail("s")}});
  // With the attachment option off only the status header can mark attachments.
  const auto nodes = listMbox(dir.write("Inbox", mbox.bytes), false);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].header.read, GetParam().read);
  EXPECT_EQ(nodes[0].header.attachments, GetParam().attachments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MboxStatus,
    testing::Values(StatusCase{"Read", "X-Mozilla-Status: 0001\n", true, false},
                    StatusCase{"Unread", "X-Mozilla-Status: 0000\n", false, false},
                    StatusCase{"OtherBitsOnly", "X-Mozilla-Status: 8010\n", false, false},
                    StatusCase{"TrimmedHex", "X-Mozilla-Status:   8001  \n", true, false},
                    StatusCase{"NotHex", "X-Mozilla-Status: 00x1\n", false, false},
                    StatusCase{"Missing", "", false, false},
                    StatusCase{"AttachmentBit", "X-Mozilla-Status2: 10000000\n", false, true},
                    StatusCase{"Status2OtherBits", "X-Mozilla-Status2: 00010000\n", false, false},
                    StatusCase{"Both", "X-Mozilla-Status: 0001\nX-Mozilla-Status2: 10000000\n",
                               true, true}),
    fixtures::rowName<StatusCase>);

struct PriorityCase : fixtures::NamedRow {
  Bytes header;
  std::uint32_t priority;
};

class MboxPriority : public testing::TestWithParam<PriorityCase> {};

TEST_P(MboxPriority, ListPriorityFollowsTheParsedPriority) {
  fixtures::TempDir dir;
  const auto mbox =
      fixtures::writeMbox({fixtures::thunderbirdMessage(mail("s", GetParam().header))});
  const auto nodes = listMbox(dir.write("Inbox", mbox.bytes), false);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].header.priority, GetParam().priority);
}

INSTANTIATE_TEST_SUITE_P(Cases, MboxPriority,
                         testing::Values(PriorityCase{"Highest", "X-Priority: 1\n", 1},
                                         PriorityCase{"High", "X-Priority: 2 (High)\n", 1},
                                         PriorityCase{"Normal", "X-Priority: 3\n", 3},
                                         PriorityCase{"None", "", 3},
                                         PriorityCase{"Low", "X-Priority: 4\n", 5},
                                         PriorityCase{"Lowest", "Importance: low\n", 5}),
                         fixtures::rowName<PriorityCase>);

TEST(MboxListing, ClassicMailboxSplitsAtFromLinesAfterEmptyLines) {
  fixtures::TempDir dir;
  // Body lines beginning with "From " do not split: one is not after an empty line, the
  // other is not followed by a header line.
  const auto mbox = fixtures::writeMbox(
      {fixtures::classicMessage(mail("one") + "From here\nSubject: x\n\nFrom the desk\nhi\n"),
       fixtures::classicMessage(mail("two"))});
  mime::Message message;
  const MboxListing listing =
      loadMboxFile(dir.write("export.mbox", mbox.bytes), false, text::Locale::classic(), message);
  EXPECT_EQ(listing.rule, MboxRule::Classic);
  ASSERT_EQ(listing.nodes.size(), 2u);
  EXPECT_EQ(listing.nodes[0].header.subject, "one");
  EXPECT_EQ(listing.nodes[1].header.subject, "two");
  EXPECT_EQ(listing.nodes[1].position, mbox.lines[1]);
}

TEST(MboxListing, MissingFileOrFolderIsAFileError) {
  fixtures::TempDir dir;
  EXPECT_THROW(listMbox(dir.path() / "missing", false), FileError);
  EXPECT_THROW(listMbox(dir.path(), false), FileError);
  EXPECT_THROW(readMboxMessage(dir.path() / "missing", 10, 0), FileError);
}

TEST(MboxListing, EmptyFileListsNothing) {
  fixtures::TempDir dir;
  mime::Message message;
  const MboxListing listing =
      loadMboxFile(dir.write("empty", ""), false, text::Locale::classic(), message);
  EXPECT_TRUE(listing.nodes.empty());
  EXPECT_TRUE(listing.problems.empty());
}

constexpr const char* kTextBeforeFirstSeparator =
    "The mailbox does not begin with a message separator: the text before the first one is "
    "listed as entry 1.";

// A message whose separator was damaged, or a file without any, is not dropped: its text is
// the first entry, and a problem line says why.
TEST(MboxListing, TextBeforeTheFirstSeparatorIsTheFirstEntry) {
  fixtures::TempDir dir;
  auto first = fixtures::thunderbirdMessage(mail("damaged"));
  first.fromLine = "Fro - Tue Jan  5 10:00:00 2021";
  const auto mbox = fixtures::writeMbox({first, fixtures::thunderbirdMessage(mail("sound"))});
  for (const auto& [name, bytes, subjects] :
       {std::tuple{"Inbox", mbox.bytes, std::vector<std::string>{"damaged", "sound"}},
        std::tuple{"plain", mail("alone"), std::vector<std::string>{"alone"}}}) {
    SCOPED_TRACE(name);
    Store store;
    store.openFile(dir.write(name, bytes), StoreKind::MboxMessage);
    std::vector<std::string> listed;
    for (const ViewerNode& node : store.entries()) listed.push_back(node.header.subject);
    EXPECT_EQ(listed, subjects);
    EXPECT_EQ(store.problems(), std::vector<std::string>{kTextBeforeFirstSeparator});
    const ViewerNode& entry = store.entries().front();
    EXPECT_EQ(entry.position, 1);
    EXPECT_NE(store.loadEntryText(entry).find("body of " + subjects.front()), Bytes::npos);
  }
}

// A mailbox of `count` messages large enough to be read in several pieces.
fixtures::MboxFile largeMailbox(int count) {
  std::vector<fixtures::MboxMessage> messages;
  for (int i = 0; i < count; ++i)
    messages.push_back(fixtures::thunderbirdMessage(
        mail("message " + std::to_string(i)) + Bytes(20000, 'x') + "\n"));
  return fixtures::writeMbox(messages);
}

void expectUnreadable(const Store& store, const ViewerNode& node, std::string_view reason) {
  try {
    store.loadEntryText(node);
    ADD_FAILURE() << "entry " << node.index << " was read";
  } catch (const Error& e) {
    EXPECT_TRUE(std::string_view(e.what()).starts_with("The entry could not be read: "))
        << e.what();
    EXPECT_NE(std::string_view(e.what()).find(reason), std::string_view::npos) << e.what();
  }
}

// Mail programs compact a mailbox by writing it anew, so the file a window lists may shrink or
// be replaced at any time: listing ends early with a problem line, re-reading an entry that
// is no longer there says so, and neither ends the program.
TEST(MboxChanges, FileThatShrinksWhileListedListsTheMessagesUpToItsNewEnd) {
  const auto mbox = largeMailbox(200);
  ASSERT_GT(mbox.bytes.size(), 3 * FileMboxWindow::kPieceSize);
  const std::uint64_t newEnd = mbox.offsets[120] + 10;
  // One pass, and threads that have read the whole file before it is cut.
  for (const unsigned threads : {1u, 4u}) {
    fixtures::TempDir dir;
    const auto file = dir.write("Inbox", mbox.bytes);
    bool cut = false;
    StoreOptions options;
    options.threads = {threads};
    Store store(options);
    store.openFile(file, StoreKind::MboxMessage, Progress([&](std::size_t, std::size_t) {
                     if (!cut) std::filesystem::resize_file(file, newEnd);
                     cut = true;
                   }, nullptr));
    // The cut leaves the start of message 120's "From " line at the end of message 119.
    ASSERT_EQ(store.entries().size(), 120u) << threads << " threads";
    EXPECT_EQ(store.entries()[119].header.subject, "message 119");
    EXPECT_EQ(store.entries()[119], [&] {
      fixtures::TempDir cutDir;
      Store cutStore;
      cutStore.openFile(cutDir.write("Inbox", mbox.bytes.substr(0, newEnd)), StoreKind::MboxMessage);
      auto node = cutStore.entries()[119];
      node.fileName = file.string();
      return node;
    }());
    EXPECT_EQ(store.problems(),
              std::vector<std::string>{"The file became shorter while it was read; the messages "
                                       "up to its new end are listed."});
    EXPECT_NE(store.loadEntryText(store.entries()[0]).find("body of message 0"), Bytes::npos);
  }
}

// A crash can leave a mailbox with long runs of zero bytes (in its middle or at its end): they
// are skipped with one problem line, the mail around them is listed and reads whole.
TEST(MboxChanges, LongRunsOfZeroBytesAreSkippedAndTold) {
  fixtures::TempDir dir;
  const auto first = fixtures::writeMbox({fixtures::thunderbirdMessage(mail("before"))});
  const auto second = fixtures::writeMbox({fixtures::thunderbirdMessage(mail("after"))});
  const Bytes zeros(kMboxZeroRun + 10, '\0');
  Store store;
  store.openFile(dir.write("Inbox", first.bytes + zeros + second.bytes + zeros),
                 StoreKind::MboxMessage);
  ASSERT_EQ(store.entries().size(), 2u);
  EXPECT_EQ(store.entries()[1].header.subject, "after");
  EXPECT_EQ(store.problems(),
            std::vector<std::string>{
                "Zero bytes that hold no mail were skipped: " + std::to_string(2 * zeros.size()) +
                " bytes in 2 runs, the first at byte " + std::to_string(first.bytes.size()) + "."});
  for (const ViewerNode& node : store.entries())
    EXPECT_TRUE(store.loadEntryText(node).ends_with("body of " + node.header.subject + "\r\n"));
}

TEST(MboxChanges, EntryOfAFileCutShortOrReplacedCannotBeRead) {
  fixtures::TempDir dir;
  const auto mbox = largeMailbox(4);
  const auto file = dir.write("Inbox", mbox.bytes);
  Store store;
  store.openFile(file, StoreKind::MboxMessage);
  ASSERT_EQ(store.entries().size(), 4u);

  std::filesystem::resize_file(file, mbox.offsets[2] + 10);
  EXPECT_NE(store.loadEntryText(store.entries()[1]).find("body of message 1"), Bytes::npos);
  expectUnreadable(store, store.entries()[3], "no message begins where it did");

  // Written anew under the same name, as a compaction does: every entry is refused, even where
  // the new file happens to hold a message at the same place.
  const auto replacement = dir.write("Inbox.new", mbox.bytes);
  std::filesystem::rename(replacement, file);
  expectUnreadable(store, store.entries()[0], "has been replaced since it was listed");
}

TEST(MboxReread, EveryMessageComesBackWithoutTheNextFromLineAndTheLastWithAllItsLines) {
  fixtures::TempDir dir;
  const std::vector<fixtures::MboxMessage> messages{fixtures::thunderbirdMessage(mail("first")),
                                                    fixtures::thunderbirdMessage(mail("second")),
                                                    fixtures::thunderbirdMessage(mail("last"))};
  const auto mbox = fixtures::writeMbox(messages, "\r\n");
  const auto file = dir.write("Inbox", mbox.bytes);
  const auto nodes = listMbox(file, false);
  ASSERT_EQ(nodes.size(), 3u);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The message as written: its "From " line, its lines and the empty line after it, except
    // that the empty line after the last message is no part of it.
    const std::uint64_t end = i + 1 < nodes.size() ? mbox.offsets[i + 1] : mbox.bytes.size() - 2;
    EXPECT_EQ(readMboxMessage(file, nodes[i].header.size, nodes[i].offset),
              mbox.bytes.substr(mbox.offsets[i], end - mbox.offsets[i]))
        << "message " << i;
  }
}

TEST(MboxReread, StartsAtTheNodesOffsetWithoutCountingLinesBeforeIt) {
  fixtures::TempDir dir;
  const auto mbox = fixtures::writeMbox(
      {fixtures::thunderbirdMessage(mail("first")), fixtures::thunderbirdMessage(mail("second"))});
  const auto file = dir.write("Inbox", mbox.bytes);
  const auto nodes = listMbox(file, false);
  ASSERT_EQ(nodes.size(), 2u);
  // Joining two lines of the first message changes every later line number but no offset.
  Bytes changed = mbox.bytes;
  changed[changed.find("\nbody of first")] = ' ';
  dir.write("Inbox", changed);
  EXPECT_EQ(readMboxMessage(file, nodes[1].header.size, nodes[1].offset),
            "From - Tue Jan  5 10:00:00 2021\r\nX-Mozilla-Status: 0000\r\n"
            "X-Mozilla-Status2: 00000000\r\n" +
                withCrLf(mail("second")));
}

}  // namespace
}  // namespace lettora::stores
