// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/stores_expectations.h"
#include "fixtures/byte_writer.h"
#include "fixtures/dbx_writer.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"
#include "stores/dbx_reader.h"
#include "stores/file_time.h"

namespace lettora::stores {
namespace {

using fixtures::DbxFile;
using fixtures::DbxMessage;
using fixtures::DbxOptions;
using fixtures::writeDbx;
namespace layout = fixtures::dbx_layout;

// 2021-07-01 12:00:00 UTC as a FILETIME.
constexpr std::int64_t kJulyNoonUnix = 1625140800;
// Writes small Outlook Express databases, damages some of them at known positions, and checks what
// DbxReader still lists. A test builds messages, lets writeDbx lay them out, and uses the
// positions it returns for records, blocks, nodes and tree entries to overwrite single numbers.
// The reader then has to load the bytes before it reads the messages; subjects, texts and problem
// lines are compared afterwards. The last tests cover the conversion of file times to local time
// and a set of sample files, which are skipped where the samples are absent.
constexpr std::uint64_t kJulyNoonFileTime = (kJulyNoonUnix + 11644473600ULL) * 10000000ULL;

// Ends in a carriage return without its line feed, because that is where the reader's header
// stops: the text before the line feed that leads into the blank line.
Bytes headerOf(int i) {
  return "Subject: Message " + std::to_string(i) + "\r\nFrom: a@b.example\r";
}
Bytes textOf(int i) {
  return headerOf(i) + "\n\r\nBody of message " + std::to_string(i) + "\r\n";
}

// The values derive from i, so a field taken from the wrong message shows up in the comparison.
DbxMessage messageOf(int i) {
  DbxMessage message;
  message.text = textOf(i);
  message.index = 100 + i;
  // The number sits in the low bits below 0x80, which holds for i up to 127: message 5 has flags
  // 0x85.
  message.flags = 0x80 | i;
  message.priority = 3;
  message.id = "id" + std::to_string(i);
  message.subject = "Message " + std::to_string(i);
  message.senderName = "Sender " + std::to_string(i);
  message.blockSize = 7;  // every text takes a chain of several blocks
  return message;
}

std::vector<DbxMessage> messagesOf(int count) {
  std::vector<DbxMessage> messages;
  for (int i = 0; i < count; ++i) messages.push_back(messageOf(i));
  return messages;
}

// Nodes of two entries make a tree of several levels from a few messages.
DbxOptions deepTree() {
  DbxOptions options;
  options.entriesPerNode = 2;
  return options;
}

// Loading comes first and readMessages fills the list after it. An error from either leaves the
// function as an exception, so a returned reader has been read.
std::unique_ptr<DbxReader> openDbx(const Bytes& bytes) {
  auto reader = std::make_unique<DbxReader>();
  reader->load(std::make_unique<MemorySource>(bytes, "Test.dbx"), "Test.dbx");
  reader->readMessages();
  return reader;
}

std::vector<std::string> subjectsOf(const DbxReader& reader) {
  std::vector<std::string> subjects;
  for (std::size_t i = 0; i < reader.messageCount(); ++i)
    subjects.push_back(reader.msgInfo(i).subject);
  return subjects;
}

// The subjects of messages 0..count-1 as written.
std::vector<std::string> expectedSubjects(int count) {
  std::vector<std::string> subjects;
  for (int i = 0; i < count; ++i) subjects.push_back("Message " + std::to_string(i));
  return subjects;
}

TEST(DbxReader, ListsEveryMessageOfAMultiLevelTreeInOrder) {
  auto messages = messagesOf(40);
  messages[5].subject = "Caf\xE9";  // stored in the legacy code page
  messages[5].receivedFileTime = kJulyNoonFileTime;
  messages[5].receiverEmail = "to@c.example";
  messages[5].account = "Work";
  messages[5].server = "pop.example";
  messages[5].senderEmail = "from@b.example";
  messages[5].receiverName = "Receiver";
  const DbxFile file = writeDbx(messages, deepTree());
  // Guards the premise of the test. With two entries to a node, 40 messages need at least 20
  // nodes, so a flat tree would be caught here.
  ASSERT_GT(file.nodes.size(), 10u);
  fixtures::TempDir dir;
  const auto path = dir.write("Inbox.dbx", file.bytes);

  DbxReader reader;
  reader.loadFromFile(path);
  reader.readMessages();
  EXPECT_TRUE(reader.loaded());
  EXPECT_EQ(reader.fileType(), OeFileType::Oe5);
  EXPECT_EQ(reader.fileName(), path.string());
  // The folder is named after the file, without its extension.
  EXPECT_EQ(reader.folderName(), "Inbox");
  ASSERT_EQ(reader.messageCount(), 40u);
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const MessageInfo info = reader.msgInfo(i);
    // The address is the position of the message's record, while dataOffset further down is the
    // position of its first text block.
    EXPECT_EQ(info.address, file.records[i]);
    EXPECT_EQ(info.index, 100u + i);
    EXPECT_EQ(info.flags, 0x80u | i);
    EXPECT_EQ(info.priority, 3u);
    EXPECT_EQ(info.dataOffset, file.blocks[i][0]);
    EXPECT_EQ(info.id, "id" + std::to_string(i));
    EXPECT_EQ(info.senderName, "Sender " + std::to_string(i));
    EXPECT_EQ(info.size, textOf(i).size());
    EXPECT_TRUE(info.hasText);
    EXPECT_EQ(reader.msg(i), textOf(i));
    EXPECT_EQ(reader.header(i), headerOf(i));
  }
  const MessageInfo fifth = reader.msgInfo(5);
  // The single byte E9 was stored; the reader hands out UTF-8.
  EXPECT_EQ(fifth.subject, "Café");
  EXPECT_EQ(fifth.receivedDate.utcSeconds(), kJulyNoonUnix);
  EXPECT_EQ(fifth.receiverEmail, "to@c.example");
  EXPECT_EQ(fifth.receiverName, "Receiver");
  EXPECT_EQ(fifth.senderEmail, "from@b.example");
  EXPECT_EQ(fifth.account, "Work");
  EXPECT_EQ(fifth.server, "pop.example");
  // Message 0 was written without a received time, which gives an empty date.
  EXPECT_TRUE(reader.msgInfo(0).receivedDate.isEmpty());
  // One past the last message: the answer is a default MessageInfo, not an exception.
  EXPECT_EQ(reader.msgInfo(40), MessageInfo{});
  EXPECT_TRUE(reader.problems().empty());
}

// Both messages get the same flags, priority and text, so any difference in those can only come
// from the way their numbers are stored.
TEST(DbxReader, DirectAndDataAreaNumbersGiveTheSameEntry) {
  auto messages = messagesOf(2);
  messages[1].directNumbers = true;
  messages[1].flags = messages[0].flags;
  messages[1].priority = 5;
  messages[0].priority = 5;
  messages[1].text = messages[0].text;
  const auto reader = openDbx(writeDbx(messages).bytes);
  MessageInfo dataArea = reader->msgInfo(0);
  MessageInfo direct = reader->msgInfo(1);
  EXPECT_EQ(direct.flags, dataArea.flags);
  EXPECT_EQ(direct.priority, 5u);
  EXPECT_EQ(direct.size, dataArea.size);
  EXPECT_EQ(reader->msg(1), reader->msg(0));
}

TEST(DbxReader, MissingFileIsAFileError) {
  DbxReader reader;
  EXPECT_THROW(reader.loadFromFile("/nonexistent/Inbox.dbx"), FileError);
  // A failed load leaves the reader unloaded.
  EXPECT_FALSE(reader.loaded());
}

TEST(DbxReader, EntriesWithoutTextAreListedAndRefuseTheirText) {
  auto messages = messagesOf(3);
  // Message 1 keeps its record and subject but has no text to point to.
  messages[1].text.clear();
  DbxFile file = writeDbx(messages);
  // Message 2's record lies beyond the end of the file.
  fixtures::put32(file.bytes, file.treeEntries[2], 0x7FFFFFF0);
  const auto reader = openDbx(file.bytes);
  ASSERT_EQ(reader->messageCount(), 3u);
  EXPECT_TRUE(reader->msgInfo(0).hasText);
  EXPECT_EQ(reader->msgInfo(1).subject, "Message 1");
  EXPECT_FALSE(reader->msgInfo(1).hasText);
  // The entry stays in the list with the address the tree gave, though nothing can be read there.
  EXPECT_EQ(reader->msgInfo(2).address, 0x7FFFFFF0u);
  EXPECT_FALSE(reader->msgInfo(2).hasText);
  // Index 3 is past the end of the three entries and must behave like an entry without text.
  for (const std::size_t i : {1, 2, 3}) expectNoTextFound(*reader, i);
  EXPECT_EQ(reader->msg(0), textOf(0));
}

TEST(DbxReader, TextWithoutBlankLineHasEmptyHeaderButFullText) {
  auto messages = messagesOf(1);
  // The lines end properly, but no blank line follows, so the reader finds no end of a header and
  // returns none.
  messages[0].text = "Subject: no body\r\nFrom: a@b.example\r\n";
  const auto reader = openDbx(writeDbx(messages).bytes);
  EXPECT_EQ(reader->header(0), "");
  EXPECT_EQ(reader->msg(0), messages[0].text);
}

TEST(DbxReader, ZeroByteInABlockIsKept) {
  auto messages = messagesOf(1);
  messages[0].text = "AAAABBBBCCCC";
  messages[0].blockSize = 4;
  DbxFile file = writeDbx(messages);
  // With blocks of four bytes, the second block holds BBBB, and its second letter becomes the zero
  // byte. The expected text needs its length of 12 given, as a plain literal would stop at that
  // zero.
  file.bytes[file.blocks[0][1] + layout::kBlockText + 1] = '\0';
  const auto reader = openDbx(file.bytes);
  EXPECT_EQ(reader->msg(0), Bytes("AAAAB\0BBCCCC", 12));
  EXPECT_EQ(reader->msgInfo(0).size, 12u);
}

// Finds the message whose value sits in the root node's first entry.
int rootMessage(const DbxFile& file) {
  // The root is the last node written.
  const std::uint64_t firstEntry = file.nodes.back() + 0x18;
  for (std::size_t i = 0; i < file.treeEntries.size(); ++i)
    if (file.treeEntries[i] == firstEntry) return static_cast<int>(i);
  // The callers that go on to damage the root's entry compare the result with 0 first, which also
  // catches this.
  return -1;
}

TEST(DbxReader, ZeroTreeValueFillsNoSlotButCountsItsChild) {
  constexpr int kCount = 12;
  DbxFile file = writeDbx(messagesOf(kCount), deepTree());
  const int missing = rootMessage(file);
  // A number above 0 means that messages come before the root's first entry, so there is something
  // that must survive its loss.
  ASSERT_GT(missing, 0);
  fixtures::put32(file.bytes, file.treeEntries[missing], 0);
  // The announced count is lowered to 11 to match, since the zero value no longer stands for a
  // message.
  fixtures::put32(file.bytes, layout::kTreeEntryCount, kCount - 1);

  auto expected = expectedSubjects(kCount);
  // Just the one message is gone; those in the child below the zeroed entry keep their places.
  expected.erase(expected.begin() + missing);
  EXPECT_EQ(subjectsOf(*openDbx(file.bytes)), expected);
}

// Counts the file stores are hints: the entries are what the tree holds, with one problem line
// where the header's count says otherwise.
struct CountDamage : fixtures::NamedRow {
  // A plain function pointer is enough because the lambdas in the rows capture nothing.
  void (*damage)(DbxFile&);
  // The exact lines expected, empty where the damage is to go unreported.
  std::vector<std::string> problems;
};

class DbxCountDamage : public testing::TestWithParam<CountDamage> {};

TEST_P(DbxCountDamage, ListsWhatTheTreeHolds) {
  constexpr int kCount = 12;
  DbxFile file = writeDbx(messagesOf(kCount), deepTree());
  GetParam().damage(file);
  const auto reader = openDbx(file.bytes);
  EXPECT_EQ(subjectsOf(*reader), expectedSubjects(kCount));
  EXPECT_EQ(reader->problems(), GetParam().problems);
  // Reading the last message's text shows that the late entries are usable and not merely listed.
  EXPECT_EQ(reader->msg(kCount - 1), textOf(kCount - 1));
}

void setAnnounced(DbxFile& file, std::uint32_t count) {
  fixtures::put32(file.bytes, layout::kTreeEntryCount, count);
}

// The first three rows change the count in the file header, and each gives one line: 0xFFFFFFFF is
// quoted as 4294967295. The other two change counts inside the tree, which are not compared with
// anything, so they expect no line.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbxCountDamage,
    testing::Values(
        CountDamage{"AnnouncedAll", [](DbxFile& f) { setAnnounced(f, 0xFFFFFFFF); },
                    {"The database announces 4294967295 messages; its index holds 12."}},
        CountDamage{"AnnouncedFewer", [](DbxFile& f) { setAnnounced(f, 3); },
                    {"The database announces 3 messages; its index holds 12."}},
        CountDamage{"AnnouncedNone", [](DbxFile& f) { setAnnounced(f, 0); },
                    {"The database announces 0 messages; its index holds 12."}},
        CountDamage{"SubtreeCountsZero",
                    [](DbxFile& f) {
                      // Both kinds of count are cleared: the one a node keeps for its first child
                      // and the one beside each entry.
                      for (const std::uint64_t node : f.nodes)
                        fixtures::put32(f.bytes, node + layout::kNodeFirstChildCount, 0);
                      for (const std::uint64_t entry : f.treeEntries)
                        fixtures::put32(f.bytes, entry + layout::kEntryChildCount, 0);
                    },
                    {}},
        CountDamage{"SubtreeCountTooLarge",
                    [](DbxFile& f) {
                      // The root claims 1000 messages below its first child, in a tree of 12.
                      fixtures::put32(f.bytes, f.nodes.back() + layout::kNodeFirstChildCount, 1000);
                    },
                    {}}),
    fixtures::rowName<CountDamage>);

TEST(DbxReader, UnreadableIndexNodeIsReported) {
  constexpr int kCount = 12;
  DbxFile file = writeDbx(messagesOf(kCount), deepTree());
  // The root's first child now lies beyond the end of the file, so the messages before the root's
  // first entry cannot be reached.
  fixtures::put32(file.bytes, file.nodes.back() + layout::kNodeFirstChild, 0x7FFFFFF0);
  const auto reader = openDbx(file.bytes);
  const int first = rootMessage(file);
  auto expected = expectedSubjects(kCount);
  // The messages are numbered in tree order, so the lost ones are exactly those before first. If
  // first were 8, messages 0 to 7 would be missing and the problem line would say that the index
  // holds 4.
  expected.erase(expected.begin(), expected.begin() + first);
  EXPECT_EQ(subjectsOf(*reader), expected);
  EXPECT_EQ(reader->problems(),
            (std::vector<std::string>{
                "The database announces 12 messages; its index holds " +
                    std::to_string(kCount - first) + ".",
                "1 part of the index could not be read; the messages listed there are missing."}));
}

// Entries that name one record, and chains that run into each other's blocks, are worth
// their bytes once: each record is listed once, and each block counts for the first chain
// that reaches it, so no text is longer than the file.
TEST(DbxReader, SharedRecordsAndBlocksCountOnce) {
  constexpr int kCount = 30;
  DbxFile file = writeDbx(messagesOf(kCount), deepTree());
  // Entries 10 to 29 now name the record of message 0, which gives the 20 skipped entries reported
  // below.
  for (int i = 10; i < kCount; ++i)
    fixtures::put32(file.bytes, file.treeEntries[i], fixtures::position32(file.records[0]));
  // The chains of messages 1 to 9 run on into the first block of message 0. That block already
  // belongs to message 0, which comes earlier, so each of these texts ends where it did before.
  for (int i = 1; i < 10; ++i)
    fixtures::put32(file.bytes, file.blocks[i].back() + layout::kBlockNext,
                    fixtures::position32(file.blocks[0][0]));

  const auto reader = openDbx(file.bytes);
  EXPECT_EQ(subjectsOf(*reader), expectedSubjects(10));
  EXPECT_EQ(reader->problems(),
            (std::vector<std::string>{"The database announces 30 messages; its index holds 10.",
                                      "20 index entries name a message listed already; skipped."}));
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reader->msgInfo(i).size, textOf(i).size());
    EXPECT_EQ(reader->msg(i), textOf(i));
  }
}

// Entries naming records that begin inside another record would each cost a record's work and
// memory however small the file: only the first record of any stretch of bytes is listed.
TEST(DbxReader, RecordsInsideOtherRecordsAreSkipped) {
  constexpr int kCount = 30;
  DbxFile file = writeDbx(messagesOf(kCount), deepTree());
  // The new positions lie 4 to 6 bytes into one of the first ten records: entry 10 points 5 bytes
  // into record 0, entry 17 points 6 bytes into record 7.
  for (int i = 10; i < kCount; ++i)
    fixtures::put32(file.bytes, file.treeEntries[i],
                    fixtures::position32(file.records[i % 10] + 4 + i % 3));

  const auto reader = openDbx(file.bytes);
  EXPECT_EQ(subjectsOf(*reader), expectedSubjects(10));
  EXPECT_EQ(reader->problems(),
            (std::vector<std::string>{"The database announces 30 messages; its index holds 10.",
                                      "20 index entries name records inside another message's "
                                      "record; skipped."}));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(reader->msg(i), textOf(i));
}

TEST(DbxReader, LoopsInTheTreeAndInBlockChainsEndTheWalk) {
  constexpr int kCount = 12;
  DbxFile file = writeDbx(messagesOf(kCount), deepTree());
  // A leaf (written first) points back to the root; one chain returns to its second block,
  // another block is its own successor.
  fixtures::put32(file.bytes, file.nodes.front() + layout::kNodeFirstChild,
                  fixtures::position32(file.nodes.back()));
  const auto& chain = file.blocks[3];
  // The loop closes after the last block, so the whole text of message 3 has been collected when a
  // known block turns up again.
  fixtures::put32(file.bytes, chain.back() + layout::kBlockNext, fixtures::position32(chain[1]));
  fixtures::put32(file.bytes, file.blocks[4][0] + layout::kBlockNext,
                  fixtures::position32(file.blocks[4][0]));

  const auto reader = openDbx(file.bytes);
  EXPECT_EQ(subjectsOf(*reader), expectedSubjects(kCount));
  EXPECT_EQ(reader->msg(3), textOf(3));
  EXPECT_EQ(reader->msgInfo(3).size, textOf(3).size());
  // Its first block leads back to itself, so the remaining blocks are never reached and seven
  // bytes are left.
  EXPECT_EQ(reader->msg(4), textOf(4).substr(0, 7));
}

TEST(DbxReader, ChainsThatStepBackToNewBlocksAreReadWhole) {
  // Outlook Express reuses freed blocks, so a sound chain may go back in the file: here
  // the second and third blocks swap their places in the chain.
  DbxFile file = writeDbx(messagesOf(1));
  const auto& chain = file.blocks[0];
  // The new order uses blocks 0 to 3, so the chain must have at least four of them.
  ASSERT_GE(chain.size(), 4u);
  fixtures::put32(file.bytes, chain[0] + layout::kBlockNext, fixtures::position32(chain[2]));
  fixtures::put32(file.bytes, chain[2] + layout::kBlockNext, fixtures::position32(chain[1]));
  fixtures::put32(file.bytes, chain[1] + layout::kBlockNext, fixtures::position32(chain[3]));
  Bytes expected = textOf(0);
  // Blocks hold seven bytes each, so swapping two of them exchanges bytes 7 to 13 with bytes 14 to
  // 20. From the fourth block on the chain is unchanged.
  std::swap_ranges(expected.begin() + 7, expected.begin() + 14, expected.begin() + 14);

  const auto reader = openDbx(file.bytes);
  EXPECT_EQ(reader->msg(0), expected);
  EXPECT_EQ(reader->msgInfo(0).size, expected.size());
}

// Sets the process's time zone for as long as the object lives and puts the former one back at the
// end, so that later tests are not affected.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // The old value is copied before the variable changes, as the pointer from getenv may not
    // survive setenv.
    if (const char* old = std::getenv("TZ")) m_old = old;
    setenv("TZ", zone, 1);
    // Makes the C library take up the changed variable.
    tzset();
  }
  ~TimeZone() {
    // A variable that was not set is removed again and not left empty, because an empty TZ is not
    // the same as none.
    if (m_old)
      setenv("TZ", m_old->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> m_old;
};

// The offset must be that of the converted date, not of the day the test runs: two hours in July
// and one in January.
TEST(FileTime, ConvertsToLocalTimeWithTheOffsetOfThatDate) {
  const TimeZone berlin("Europe/Berlin");
  EXPECT_EQ(fileTimeToDateTime(kJulyNoonFileTime).toIso8601(), "2021-07-01T14:00:00+02:00");
  // From 1 January to 1 July 2021 there are 181 days. A file time counts steps of 100 nanoseconds,
  // ten million to a second, hence the factors.
  const std::uint64_t januaryNoon = kJulyNoonFileTime - 181ULL * 86400 * 10000000;
  EXPECT_EQ(fileTimeToDateTime(januaryNoon).toIso8601(), "2021-01-01T13:00:00+01:00");
  // Zero stands for no date, and a value too large for the calendar gives an empty date as well.
  EXPECT_TRUE(fileTimeToDateTime(0).isEmpty());
  EXPECT_TRUE(fileTimeToDateTime(0xFFFFFFFFFFFFFFFF).isEmpty());
}

std::filesystem::path sample(const char* name) {
  return std::filesystem::path(LETTORA_SAMPLES) / "oe6-english" / name;
}

class DbxSamples : public testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running. The empty name asks for the sample folder
  // itself.
  void SetUp() override {
    if (!std::filesystem::is_directory(sample("")))
      GTEST_SKIP() << "the Outlook Express 6 samples are not there";
  }
};

TEST_F(DbxSamples, InboxListsItsWelcomeMessage) {
  DbxReader reader;
  reader.loadFromFile(sample("Inbox.dbx"));
  reader.readMessages();
  EXPECT_EQ(reader.folderName(), "Inbox");
  ASSERT_EQ(reader.messageCount(), 1u);
  const MessageInfo info = reader.msgInfo(0);
  EXPECT_EQ(info.subject, "Welcome to Outlook Express 6");
  EXPECT_EQ(info.senderName, "Microsoft Outlook Express Team");
  EXPECT_TRUE(info.hasText);
  const Bytes text = reader.msg(0);
  // The size in the list and the text read must agree on a real file too.
  EXPECT_EQ(text.size(), info.size);
  const Bytes header = reader.header(0);
  EXPECT_NE(header.find("Subject: Welcome to Outlook Express 6"), Bytes::npos);
  // The header is a plain prefix of the text, not a reformatted copy.
  EXPECT_EQ(text.substr(0, header.size()), header);
}

TEST_F(DbxSamples, OutboxHoldsNoMessage) {
  DbxReader reader;
  try {
    // The refusal already comes from loading, before readMessages is called.
    reader.loadFromFile(sample("Outbox.dbx"));
    ADD_FAILURE() << "Outbox.dbx loaded";
  } catch (const OeReaderError& e) {
    EXPECT_STREQ(e.what(), "File does not contain any message.");
  }
}

TEST_F(DbxSamples, FolderListAndOfflineDatabaseAreRefused) {
  for (const char* name : {"Folders.dbx", "Offline.dbx"}) {
    // A new reader for each file, so that the check of loaded() below cannot be affected by the
    // file before.
    DbxReader reader;
    try {
      reader.loadFromFile(sample(name));
      ADD_FAILURE() << name << " loaded";
    } catch (const OeReaderError& e) {
      EXPECT_STREQ(e.what(), "File is not an Outlook Express 5/6 Message Database.") << name;
    }
    EXPECT_FALSE(reader.loaded());
  }
}

}  // namespace
}  // namespace lettora::stores
