// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/byte_writer.h"
#include "fixtures/dbx_writer.h"
#include "fixtures/row_name.h"
#include "stores/dbx_reader.h"

namespace lettora::stores {
namespace {

using fixtures::DbxFile;
using fixtures::DbxMessage;
namespace layout = fixtures::dbx_layout;

constexpr std::size_t kBlockSize = 40;
constexpr std::size_t kDeleted = 2;
constexpr std::size_t kLater = 3;  // a message written after the deleted one

Bytes liveText(std::size_t i) {
  return "Subject: Message " + std::to_string(i) + "\r\nFrom: a@b.example\r\n\r\nBody of message " +
         std::to_string(i) + "\r\n";
}

// The header takes most of the first block; the body lines hold no colon, so that no block
// after the first begins like a header.
const Bytes kLostText =
    "Subject: Lost\r\nFrom: x@y.example\r\n\r\n"
    "the first line of the lost text\r\nthe second line of the lost text\r\nthe end\r\n";

DbxFile withDeletedMessage() {
  std::vector<DbxMessage> messages;
  for (std::size_t i = 0; i < 5; ++i) {
    DbxMessage message;
    message.text = i == kDeleted ? kLostText : liveText(i);
    message.flags = i == kDeleted ? 0x20 : 0x80;  // unread and flagged
    message.subject = i == kDeleted ? "Lost" : "";
    message.blockSize = kBlockSize;
    message.deleted = i == kDeleted;
    messages.push_back(message);
  }
  return fixtures::writeDbx(messages);
}

std::unique_ptr<DbxReader> openDbx(const Bytes& bytes, bool recover) {
  auto reader = std::make_unique<DbxReader>();
  reader->setRecoverDeleted(recover);
  reader->load(std::make_unique<MemorySource>(bytes, "Test.dbx"), "Test.dbx");
  reader->readMessages();
  return reader;
}

void loopBackTo(DbxFile& file, std::size_t block) {
  const auto& chain = file.blocks[kDeleted];
  fixtures::put32(file.bytes, chain.back() + layout::kBlockNext,
                  fixtures::position32(chain[block]));
}

struct DeletedChain : fixtures::NamedRow {
  void (*damage)(DbxFile&);
  Bytes recovered;  // what the deleted message's entry holds
  bool cut = false;
};

class DbxDeletedChains : public testing::TestWithParam<DeletedChain> {};

// The deleted message is listed once, after the listed ones, marked and readable; the listed
// messages keep their texts, and no other block makes an entry.
TEST_P(DbxDeletedChains, AreFoundOnceAfterTheListedMessages) {
  DbxFile file = withDeletedMessage();
  GetParam().damage(file);

  const auto plain = openDbx(file.bytes, false);
  EXPECT_EQ(plain->messageCount(), 4u);

  const auto reader = openDbx(file.bytes, true);
  ASSERT_EQ(reader->messageCount(), 5u);
  for (std::size_t entry = 0; entry < 4; ++entry) {
    const std::size_t message = entry < kDeleted ? entry : entry + 1;
    EXPECT_FALSE(reader->msgInfo(entry).deleted);
    EXPECT_EQ(reader->msg(entry), liveText(message));
  }
  const MessageInfo found = reader->msgInfo(4);
  EXPECT_TRUE(found.deleted);
  // Its record is still there and tells what the index told.
  EXPECT_EQ(found.address, file.records[kDeleted]);
  EXPECT_EQ(found.flags, 0x20u);
  EXPECT_EQ(found.subject, "Lost");
  EXPECT_EQ(found.dataOffset, file.blocks[kDeleted][0]);
  EXPECT_EQ(found.size, GetParam().recovered.size());
  EXPECT_EQ(reader->msg(4), GetParam().recovered);
  EXPECT_EQ(reader->header(4), "Subject: Lost\r\nFrom: x@y.example\r");
  const std::vector<std::string> cutLine{
      "Entry 5, a deleted message, may be incomplete: its data blocks break off after " +
      std::to_string(GetParam().recovered.size()) + " bytes."};
  EXPECT_EQ(reader->problems(), GetParam().cut ? cutLine : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DbxDeletedChains,
    testing::Values(
        DeletedChain{"UnlinkedFromTheTree", [](DbxFile&) {}, kLostText, false},
        DeletedChain{"CutByALaterMessage",
                     [](DbxFile& f) { fixtures::reuseBlock(f, kDeleted, 1, kLater); },
                     kLostText.substr(0, kBlockSize), true},
        DeletedChain{"LoopingToItsFirstBlock", [](DbxFile& f) { loopBackTo(f, 0); }, kLostText,
                     true},
        DeletedChain{"LoopingToItsSecondBlock", [](DbxFile& f) { loopBackTo(f, 1); },
                     kLostText, true}),
    fixtures::rowName<DeletedChain>);

TEST(DbxRecovery, SoundFileListsTheSameWithRecovery) {
  std::vector<DbxMessage> messages;
  for (std::size_t i = 0; i < 30; ++i) {
    DbxMessage message;
    message.text = liveText(i);
    message.blockSize = 7;  // many blocks, several of which begin like a header line
    messages.push_back(message);
  }
  fixtures::DbxOptions deepTree;
  deepTree.entriesPerNode = 2;
  const DbxFile file = fixtures::writeDbx(messages, deepTree);
  const auto reader = openDbx(file.bytes, true);
  EXPECT_EQ(reader->messageCount(), 30u);
  EXPECT_TRUE(reader->problems().empty());
}

// What is left of a header whose first block was overwritten begins like a header line, but
// names no field a message has: it is not listed as a message.
TEST(DbxRecovery, RestOfAHeaderWithoutItsFirstBlockIsNotListed) {
  DbxMessage live;
  live.text = liveText(0);
  DbxMessage lost;
  lost.text = "Subject: Lost\r\nX-Priority: 3\r\n\r\nbody\r\n";
  lost.blockSize = 4;  // the second block begins "ect: Lost"
  lost.deleted = true;
  DbxFile file = fixtures::writeDbx({live, lost});
  const std::uint64_t first = file.blocks[1][0];
  file.bytes.replace(first, layout::kBlockText + 4, layout::kBlockText + 4, 'x');
  const auto reader = openDbx(file.bytes, true);
  EXPECT_EQ(reader->messageCount(), 1u);
  EXPECT_TRUE(reader->problems().empty());
}

// A folder whose every message was deleted is refused only when nothing is found in it.
TEST(DbxRecovery, FolderOfDeletedMessagesOpensWhenTheyAreLookedFor) {
  DbxMessage lost;
  lost.text = kLostText;
  lost.deleted = true;
  DbxFile file = fixtures::writeDbx({lost});
  EXPECT_THROW(openDbx(file.bytes, false), OeReaderError);
  // Without its record, the entry is what its text says, and not new mail.
  fixtures::put32(file.bytes, file.records[0], 0);
  const auto reader = openDbx(file.bytes, true);
  ASSERT_EQ(reader->messageCount(), 1u);
  EXPECT_EQ(reader->msg(0), kLostText);
  EXPECT_EQ(reader->msgInfo(0).address, file.blocks[0][0]);
  EXPECT_EQ(reader->msgInfo(0).flags, message_flags::kRead);

  DbxFile empty = fixtures::writeDbx({});
  try {
    openDbx(empty.bytes, true);
    ADD_FAILURE() << "an empty folder opened";
  } catch (const OeReaderError& e) {
    EXPECT_STREQ(e.what(), "File does not contain any message.");
  }
}

// What a sample lists, or the error it is refused with.
std::vector<std::string> outcomeOf(const std::filesystem::path& path, bool recover) {
  DbxReader reader;
  reader.setRecoverDeleted(recover);
  try {
    reader.loadFromFile(path);
    reader.readMessages();
  } catch (const OeReaderError& e) {
    return {e.what()};
  }
  std::vector<std::string> outcome = reader.problems();
  for (std::size_t i = 0; i < reader.messageCount(); ++i)
    outcome.push_back(reader.msgInfo(i).subject + " " + std::to_string(reader.msgInfo(i).size));
  return outcome;
}

TEST(DbxRecovery, SampleDatabasesListTheSameWithRecovery) {
  const auto samples = std::filesystem::path(LETTORA_SAMPLES) / "oe6-english";
  if (!std::filesystem::is_directory(samples)) GTEST_SKIP() << "the Outlook Express 6 samples are not there";
  for (const char* name : {"Inbox.dbx", "Outbox.dbx"})
    EXPECT_EQ(outcomeOf(samples / name, true), outcomeOf(samples / name, false)) << name;
}

}  // namespace
}  // namespace lettora::stores
