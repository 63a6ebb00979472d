// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/stores_expectations.h"
#include "fixtures/byte_writer.h"
#include "fixtures/mbx_writer.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"
#include "stores/mbx_reader.h"

namespace lettora::stores {
namespace {

using fixtures::MbxFiles;
using fixtures::MbxMessage;
using fixtures::writeMbx;
namespace layout = fixtures::mbx_layout;

// Checks how MbxReader lists an Outlook Express 4 mailbox, with and without the index file that
// belongs to it. The helpers build messages whose index subject differs from the subject in their
// text, the fixtures turn them into mailbox and index bytes, and many tests then damage those
// bytes. Each reader is given its mailbox first and reads the messages after that; entries, texts
// and problem lines are then compared. The constant is noon UTC on 1 July 2021, counted in steps
// of 100 nanoseconds since 1601.
constexpr std::uint64_t kFileTime = (1625140800ULL + 11644473600ULL) * 10000000ULL;

// Ends at the carriage return of the last header line, because that is where MbxReader::header()
// stops; textOf adds the line feed. The i % 10 keeps the seconds at two digits for larger i.
Bytes headerOf(int i) {
  return "From: sender" + std::to_string(i) + "@b.example\r\nSubject: Message " +
         std::to_string(i) + "\r\nDate: Thu, 1 Jul 2021 12:00:0" + std::to_string(i % 10) +
         " +0000\r";
}
// For i below 10 this gives 93 bytes: 82 from headerOf, then the line feed, the blank line and the
// body line.
Bytes textOf(int i) {
  return headerOf(i) + "\n\r\nBody " + std::to_string(i) + "\r\n";
}

// The index says "Indexed 2" where the text says "Message 2", so a test can tell from the subject
// alone which source filled an entry. Free space runs 0, 5, 10 and starts again, so that messages
// do not all take the same room.
std::vector<MbxMessage> messagesOf(int count) {
  std::vector<MbxMessage> messages;
  for (int i = 0; i < count; ++i) {
    MbxMessage message;
    message.text = textOf(i);
    message.id = 10 + i;
    message.freeSpace = i % 3 * 5;
    message.flags = 0x4000 | i;
    message.receivedFileTime = kFileTime;
    message.priority = 1;
    message.subject = "Indexed " + std::to_string(i);
    message.receiverEmail = "to@c.example";
    message.senderEmail = "from" + std::to_string(i) + "@b.example";
    message.server = "pop.example";
    message.account = "Home";
    messages.push_back(message);
  }
  return messages;
}

// A null index means the entries must come from the mailbox alone. The index source lives only
// inside the branch, so whatever the reader needs from it has to be taken during
// readMessagesWithIndex; the mailbox source is handed over for good.
std::unique_ptr<MbxReader> openMbx(const Bytes& mailbox, const Bytes* index) {
  auto reader = std::make_unique<MbxReader>();
  reader->load(std::make_unique<MemorySource>(mailbox, "Inbox.mbx"), "Inbox.mbx");
  if (index) {
    const MemorySource indexSource(*index, "Inbox.idx");
    reader->readMessagesWithIndex(&indexSource);
  } else {
    reader->readMessagesWithIndex(nullptr);
  }
  return reader;
}

std::vector<Bytes> textsOf(const MbxReader& reader) {
  std::vector<Bytes> texts;
  for (std::size_t i = 0; i < reader.messageCount(); ++i) texts.push_back(reader.msg(i));
  return texts;
}

TEST(MbxReader, EntriesComeFromTheIndexFileBesideTheMailbox) {
  auto messages = messagesOf(3);
  // A single byte E9 in the index has to come out as the UTF-8 text "Café" at the end of this
  // test.
  messages[1].subject = "Caf\xE9";
  const MbxFiles files = writeMbx(messages);
  fixtures::TempDir dir;
  const auto path = dir.write("Inbox.mbx", files.mailbox);
  dir.write("Inbox.IDX", files.index);  // copied from Windows in another case

  MbxReader reader;
  reader.loadFromFile(path);
  reader.readMessages();
  EXPECT_TRUE(reader.loaded());
  EXPECT_EQ(reader.fileType(), OeFileType::Oe4);
  EXPECT_EQ(reader.folderName(), "Inbox");
  EXPECT_TRUE(reader.problems().empty());
  ASSERT_EQ(reader.messageCount(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const MessageInfo info = reader.msgInfo(i);
    // With an index, address is the place of the entry's record in the index file, while
    // dataOffset is a place in the mailbox, just behind the message's header.
    EXPECT_EQ(info.address, files.records[i]);
    EXPECT_EQ(info.flags, 0x4000u | i);
    EXPECT_EQ(info.id, std::to_string(10 + i));
    EXPECT_EQ(info.dataOffset, files.headers[i] + layout::kMessageHeaderSize);
    EXPECT_EQ(info.size, textOf(i).size());
    EXPECT_EQ(info.receivedDate.utcSeconds(), 1625140800);
    EXPECT_EQ(info.priority, 1u);
    EXPECT_EQ(info.receiverEmail, "to@c.example");
    EXPECT_EQ(info.senderEmail, "from" + std::to_string(i) + "@b.example");
    EXPECT_EQ(info.server, "pop.example");
    EXPECT_EQ(info.account, "Home");
    // Only senderEmail is set for the record. The From line in the text must not fill senderName
    // when a record serves the entry.
    EXPECT_TRUE(info.senderName.empty());
    EXPECT_TRUE(info.hasText);
    EXPECT_EQ(reader.msg(i), textOf(i));
    EXPECT_EQ(reader.header(i), headerOf(i));
  }
  EXPECT_EQ(reader.msgInfo(0).subject, "Indexed 0");
  EXPECT_EQ(reader.msgInfo(1).subject, "Café");
}

TEST(MbxReader, WithoutIndexFileEntriesComeFromTheHeaderBlocks) {
  auto messages = messagesOf(3);
  // Field names match in any case, and of two Subject lines the later one wins. The space after
  // the colon is kept, which is why header block subjects begin with a space in these tests.
  messages[0].text = "from: A <a@b.example>\r\nSUBJECT: Hello\r\nSubject: Hello again\r\n\r\n";
  messages[1].text = "Subject: No sender\r\nDATE: Fri, 2 Jul 2021\r\n\r\nbody";
  fixtures::TempDir dir;
  MbxReader reader;
  reader.loadFromFile(dir.write("Sent.mbx", writeMbx(messages).mailbox));
  reader.readMessages();
  ASSERT_EQ(reader.messageCount(), 3u);
  const MessageInfo first = reader.msgInfo(0);
  EXPECT_EQ(first.senderName, " A <a@b.example>");
  EXPECT_EQ(first.subject, " Hello again");
  // No record stands behind the entry, so its address is 0, but the id still comes from the
  // mailbox. The first message's text begins at byte 100.
  EXPECT_EQ(first.address, 0u);
  EXPECT_EQ(first.id, "10");
  EXPECT_EQ(first.dataOffset, 84u + 16u);
  const MessageInfo second = reader.msgInfo(1);
  EXPECT_EQ(second.senderName, "");
  EXPECT_EQ(second.subject, " No sender");
  EXPECT_EQ(second.received, " Fri, 2 Jul 2021");
  EXPECT_EQ(second.size, messages[1].text.size());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(reader.msgInfo(i).index, i);
    // Flags and receiving time are known from the index only: without it a message counts as read
    // and has no received date, even where its text has a Date line.
    EXPECT_EQ(reader.msgInfo(i).flags, message_flags::kRead);
    EXPECT_TRUE(reader.msgInfo(i).receivedDate.isEmpty());
  }
}

// A message whose record a sound index no longer holds was deleted; it is marked only when
// deleted messages are looked for, and never on the word of an index that is damaged.
TEST(MbxReader, MessageWithoutIndexRecordIsMarkedDeleted) {
  auto messages = messagesOf(4);
  messages[1].recordRemoved = true;
  const MbxFiles files = writeMbx(messages);
  Bytes damaged = files.index;
  // Cuts the index 20 bytes into the record of message 3. The record of message 2 stays whole, so
  // its indexed subject is expected in all three cases, while a missing record no longer proves a
  // deletion.
  damaged.resize(files.records[3] + 20);
  const struct {
    const char* name;
    bool recover;
    const Bytes& index;
    bool marked;
  } cases[] = {{"recovering", true, files.index, true},
               {"not recovering", false, files.index, false},
               {"damaged index", true, damaged, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MbxReader reader;
    reader.setRecoverDeleted(c.recover);
    reader.load(std::make_unique<MemorySource>(files.mailbox, "Inbox.mbx"), "Inbox.mbx");
    const MemorySource index(c.index, "Inbox.idx");
    reader.readMessagesWithIndex(&index);
    ASSERT_EQ(reader.messageCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(reader.msgInfo(i).deleted, c.marked && i == 1) << i;
    // Marked or not, the message without a record is listed from its header block and its text can
    // still be read.
    EXPECT_EQ(reader.msgInfo(1).subject, " Message 1");
    EXPECT_EQ(reader.msg(1), textOf(1));
    EXPECT_EQ(reader.msgInfo(2).subject, "Indexed 2");
  }
}

TEST(MbxReader, HeaderBlockIsReadInChunksAndNeverPastItsMessage) {
  auto messages = messagesOf(3);
  Bytes longHeader = "Subject: long\r\n";
  for (int i = 0; i < 100; ++i)
    longHeader += "X-Line-" + std::to_string(i) + ": some filler text\r\n";
  // The header comes to 2905 bytes: 15 for the subject line, ten lines of 28 and ninety of 29. A
  // shorter one would not make the reader join several chunks.
  ASSERT_GT(longHeader.size(), 2 * 1024u);
  messages[0].text = longHeader + "\r\nbody\r\n";
  messages[1].text = "Subject: cut\r\n\r\nbody";
  MbxFiles files = writeMbx(messages);
  // The stored length ends the text before its blank line.
  fixtures::put32(files.mailbox, files.headers[1] + layout::kHeaderMsgSize, 12);
  const auto reader = openMbx(files.mailbox, nullptr);
  EXPECT_EQ(reader->header(0), longHeader.substr(0, longHeader.size() - 1));
  // Twelve bytes are just "Subject: cut". No blank line lies within the message, so the header is
  // empty; a search that ran on would return bytes beyond the message's end.
  EXPECT_EQ(reader->header(1), "");
  EXPECT_EQ(reader->msg(1), "Subject: cut");
  EXPECT_EQ(reader->header(2), headerOf(2));
}

TEST(MbxReader, IndexWithMoreRecordsThanMessagesFillsOnlyTheMessagesFound) {
  const auto messages = messagesOf(3);
  // Both mailboxes begin with the same two messages, so the first two records of the larger index
  // also fit the smaller mailbox. The third names a text that is not there.
  const MbxFiles all = writeMbx(messages);
  const MbxFiles two = writeMbx({messages[0], messages[1]});
  const auto reader = openMbx(two.mailbox, &all.index);
  ASSERT_EQ(reader->messageCount(), 2u);
  EXPECT_EQ(reader->msgInfo(1).subject, "Indexed 1");
  // Asking for an entry past the end gives an empty MessageInfo and does not throw.
  EXPECT_EQ(reader->msgInfo(2), MessageInfo{});
}

// Of the 300 characters 255 are kept, and the other 45 must still be skipped. Otherwise the
// receiver address would be read from the middle of the subject, and the fields after it would be
// wrong too.
TEST(MbxReader, LongIndexStringKeepsTheReadingInStep) {
  auto messages = messagesOf(2);
  messages[0].subject = Bytes(300, 's');
  const MbxFiles files = writeMbx(messages);
  const auto reader = openMbx(files.mailbox, &files.index);
  EXPECT_EQ(reader->msgInfo(0).subject, Bytes(255, 's'));
  EXPECT_EQ(reader->msgInfo(0).receiverEmail, "to@c.example");
  EXPECT_EQ(reader->msgInfo(0).account, "Home");
  EXPECT_EQ(reader->msgInfo(1).subject, "Indexed 1");
}

constexpr const char* kHeaderBlocksInstead =
    " The entries show what the messages' header blocks say.";

// Where the index file gives out, the entries come from the header blocks, and a problem
// line says so.
TEST(MbxReader, UnusableIndexIsReportedAndHeaderBlocksServe) {
  const MbxFiles files = writeMbx(messagesOf(3));
  Bytes wrongSignature = files.index;
  wrongSignature[3] = '8';
  // Record 0 stays whole and record 1 breaks off after 100 bytes, so one of three records can be
  // used.
  Bytes truncated = files.index.substr(0, files.records[1] + 100);
  Bytes looping = files.index;  // record 0 names itself as the next record
  // The field at offset 16 of a record names the next one. The reader has to notice the loop, keep
  // record 0 and stop.
  fixtures::put32(looping, files.records[0] + 16, 0);
  const std::string damaged =
      std::string("The index file \"Inbox.idx\" is damaged after 1 of its 3 records.") +
      kHeaderBlocksInstead;

  // The three rows must deduce the same tuple type, or the braced list would not compile; hence
  // the explicit std::string in the first row.
  for (const auto& [index, firstSubject, problem] :
       {std::tuple{&wrongSignature, " Message 0",
                   std::string("The index file \"Inbox.idx\" is not an Outlook Express 4 "
                               "index.") +
                       kHeaderBlocksInstead},
        std::tuple{&truncated, "Indexed 0", damaged}, std::tuple{&looping, "Indexed 0", damaged}}) {
    const auto reader = openMbx(files.mailbox, index);
    ASSERT_EQ(reader->messageCount(), 3u);
    // A wrong signature rejects the whole index, so even message 0 shows its header block subject.
    // With the other two, record 0 still counts and only the later messages fall back.
    EXPECT_EQ(reader->msgInfo(0).subject, firstSubject);
    EXPECT_EQ(reader->msgInfo(2).subject, " Message 2");
    EXPECT_TRUE(reader->msgInfo(2).hasText);
    EXPECT_EQ(reader->msg(2), textOf(2));
    EXPECT_EQ(reader->problems(), std::vector<std::string>{problem});
  }
}

TEST(MbxReader, IndexFileThatCannotBeReadIsReported) {
  fixtures::TempDir dir;
  const MbxFiles files = writeMbx(messagesOf(2));
  const auto mailbox = dir.write("Inbox.mbx", files.mailbox);
  // A folder under the index file's name is found but cannot be read as a file. That must be
  // reported, unlike an index that is simply absent.
  std::filesystem::create_directory(dir.path() / "Inbox.idx");
  MbxReader reader;
  reader.loadFromFile(mailbox);
  reader.readMessages();
  ASSERT_EQ(reader.messageCount(), 2u);
  EXPECT_EQ(reader.msgInfo(1).subject, " Message 1");
  EXPECT_EQ(reader.problems(),
            std::vector<std::string>{"The index file \"" + (dir.path() / "Inbox.idx").string() +
                                     "\" is not a regular file." + kHeaderBlocksInstead});
}

// A message the walk cannot find (its marker is destroyed) must not shift the later index
// records onto the wrong messages: each record goes to the message whose text it names, and
// the lost message is listed where its record says. A record naming the middle of another
// message's text names nothing.
TEST(MbxReader, IndexRecordsFollowTheTextTheyName) {
  MbxFiles files = writeMbx(messagesOf(4));
  // Zeroes the marker at the start of message 2's header, so that the walk through the mailbox
  // passes over it.
  fixtures::put32(files.mailbox, files.headers[2], 0);
  // Moves the text position in record 0 one byte too far. It now points inside message 0, so the
  // record is dropped and that entry takes its subject from the header block.
  fixtures::put32(files.index, files.records[0] + 20,
                  fixtures::position32(files.headers[0] + layout::kMessageHeaderSize + 1));
  const auto reader = openMbx(files.mailbox, &files.index);
  ASSERT_EQ(reader->messageCount(), 4u);
  EXPECT_EQ(reader->msgInfo(0).subject, " Message 0");
  EXPECT_EQ(reader->msgInfo(1).subject, "Indexed 1");
  EXPECT_EQ(reader->msgInfo(2).subject, "Indexed 2");
  EXPECT_EQ(reader->msgInfo(3).subject, "Indexed 3");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(reader->msg(i), textOf(i)) << i;
  EXPECT_EQ(reader->header(2), headerOf(2));
  // The first line counts what the walk found, which is 3, although messageCount() is 4 once the
  // lost message has been added from its record.
  EXPECT_EQ(reader->problems(),
            (std::vector<std::string>{
                "The mailbox announces 4 messages; 3 were found.",
                "1 message has lost the header that marks it in the mailbox; listed where the "
                "index file says it is.",
                "1 record of the index file names no message found in the mailbox; skipped."}));
}

TEST(MbxReader, ZeroBytesInAMessageAreKept) {
  auto messages = messagesOf(2);
  // The length is given because a literal with zero bytes would otherwise end at the first one.
  // The 13 bytes expected as header run up to the carriage return before the blank line.
  messages[0].text = Bytes("Subject: a\0b\r\n\r\nbody\0rest\r\n", 27);
  const auto reader = openMbx(writeMbx(messages).mailbox, nullptr);
  EXPECT_EQ(reader->msg(0), messages[0].text);
  EXPECT_EQ(reader->header(0), Bytes("Subject: a\0b\r", 13));
  EXPECT_EQ(reader->msg(1), textOf(1));
}

TEST(MbxReader, MessageWithoutTextIsListedAndRefusesItsText) {
  auto messages = messagesOf(3);
  messages[1].text.clear();
  const auto reader = openMbx(writeMbx(messages).mailbox, nullptr);
  ASSERT_EQ(reader->messageCount(), 3u);
  EXPECT_FALSE(reader->msgInfo(1).hasText);
  // Index 1 is a message with no text and index 3 lies past the last of three messages; both must
  // be refused in the same way.
  for (const std::size_t i : {1, 3}) expectNoTextFound(*reader, i);
  EXPECT_EQ(reader->msg(2), textOf(2));
}

// A mailbox whose stored header fields are damaged still lists every message it holds.
struct Damage : fixtures::NamedRow {
  std::function<void(MbxFiles&)> apply;
  // Must name at least one message, because the test shortens the last expected text.
  std::vector<int> found;                // the messages listed, by number
  std::string problem;                   // the one problem line, or empty
  // The default npos leaves the text whole, since std::min then picks the text's own size.
  std::size_t lastLength = Bytes::npos;  // where the file cuts the last message's text
};

class MbxDamage : public testing::TestWithParam<Damage> {};

TEST_P(MbxDamage, ListsTheMessagesFound) {
  MbxFiles files = writeMbx(messagesOf(4));
  GetParam().apply(files);
  // No index is passed, so the walk through the mailbox has to cope with the damage alone.
  const auto reader = openMbx(files.mailbox, nullptr);
  std::vector<Bytes> expected;
  for (const int i : GetParam().found) expected.push_back(textOf(i));
  expected.back().resize(std::min(expected.back().size(), GetParam().lastLength));
  EXPECT_EQ(textsOf(*reader), expected);
  if (GetParam().problem.empty())
    EXPECT_TRUE(reader->problems().empty());
  else
    EXPECT_EQ(reader->problems(), std::vector<std::string>{GetParam().problem});
}

// The field is a byte offset within the message's header; offset 0 is the marker.
void setField(MbxFiles& files, int message, std::size_t field, std::uint32_t value) {
  fixtures::put32(files.mailbox, files.headers[message] + field, value);
}

// A wrong total size must cost no message and gives no problem line. A message is lost only when
// its marker is gone or its header is cut, as with the 8 bytes left in HeaderCutShort, and then
// the announced count no longer matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, MbxDamage,
    testing::Values(Damage{"TotalSizeTooLarge",
                           [](MbxFiles& f) { setField(f, 1, layout::kHeaderTotalSize, 1000); },
                           {0, 1, 2, 3},
                           ""},
                    Damage{"TotalSizeTooSmall",
                           [](MbxFiles& f) { setField(f, 1, layout::kHeaderTotalSize, 20); },
                           {0, 1, 2, 3},
                           ""},
                    Damage{"TotalSizeZero",
                           [](MbxFiles& f) { setField(f, 0, layout::kHeaderTotalSize, 0); },
                           {0, 1, 2, 3},
                           ""},
                    Damage{"TextLengthTooLarge",
                           [](MbxFiles& f) {
                             // Both lengths reach far beyond the 93 bytes of each text, one with
                             // another message behind it and one at the end of the file. Each text
                             // must still come back exactly as written.
                             setField(f, 2, layout::kHeaderMsgSize, 5000);
                             setField(f, 3, layout::kHeaderMsgSize, 5000);
                           },
                           {0, 1, 2, 3},
                           ""},
                    Damage{"MarkerMissing",
                           [](MbxFiles& f) { setField(f, 2, 0, 0); },
                           {0, 1, 3},
                           "The mailbox announces 4 messages; 3 were found."},
                    Damage{"FirstMarkerMissing",
                           [](MbxFiles& f) { setField(f, 0, 0, 0); },
                           {1, 2, 3},
                           "The mailbox announces 4 messages; 3 were found."},
                    Damage{"CountTooLarge",
                           [](MbxFiles& f) { fixtures::put32(f.mailbox, layout::kMsgCount, 9); },
                           {0, 1, 2, 3},
                           "The mailbox announces 9 messages; 4 were found."},
                    Damage{"CountTooSmall",
                           [](MbxFiles& f) { fixtures::put32(f.mailbox, layout::kMsgCount, 2); },
                           {0, 1, 2, 3},
                           "The mailbox announces 2 messages; 4 were found."},
                    Damage{"HeaderCutShort",
                           [](MbxFiles& f) { f.mailbox.resize(f.headers[3] + 8); },
                           {0, 1, 2},
                           "The mailbox announces 4 messages; 3 were found."},
                    Damage{"TextCutShort",
                           [](MbxFiles& f) {
                             f.mailbox.resize(f.headers[3] + layout::kMessageHeaderSize + 20);
                           },
                           {0, 1, 2, 3},
                           "",
                           20}),
    fixtures::rowName<Damage>);

}  // namespace
}  // namespace lettora::stores
