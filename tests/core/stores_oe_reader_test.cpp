// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "fixtures/dbx_writer.h"
#include "fixtures/mbx_writer.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"
#include "stores/dbx_reader.h"
#include "stores/mbx_reader.h"

namespace lettora::stores {
namespace {

// Checks the Outlook Express readers through their common base: first how the leading bytes give
// the file type, then how each reader refuses a bad store. The fixture writers make the stores,
// which rows spoil with another class identifier, a zero count or a cut. One parameterised test
// serves both readers: it loads the bytes from memory, checks the error and then checks what state
// the reader is left in.
struct Probe : fixtures::NamedRow {
  Bytes bytes;
  OeFileType type;
};

class OeProbe : public testing::TestWithParam<Probe> {};

// Four bytes are enough, as the Oe5 row has no more, and what follows them is ignored, as in
// "JMF6rest".
TEST_P(OeProbe, ClassifiesByTheFirstFourBytes) {
  fixtures::TempDir dir;
  // The extension does not matter.
  EXPECT_EQ(OeReader::probe(dir.write("store.mbx", GetParam().bytes)), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(Cases, OeProbe,
                         testing::Values(Probe{"Oe4", "JMF6rest", OeFileType::Oe4},
                                         Probe{"Oe5", "\xCF\xAD\x12\xFE", OeFileType::Oe5},
                                         Probe{"Other", "From ", OeFileType::Unknown}),
                         fixtures::rowName<Probe>);

// "JMF" is one byte short of a signature. That is an error and not the Unknown type, which is kept
// for files with four readable bytes that match nothing.
TEST(OeProbe, MissingOrShortFileIsAFileError) {
  fixtures::TempDir dir;
  EXPECT_THROW(OeReader::probe(dir.write("short.dbx", "JMF")), FileError);
  EXPECT_THROW(OeReader::probe(dir.path()), FileError);
  EXPECT_THROW(OeReader::probe(dir.path() / "missing.dbx"), FileError);
}

constexpr const char* kNotDbx = "File is not an Outlook Express 5/6 Message Database.";
constexpr const char* kNoMessages = "File does not contain any message.";

// Repeats one small message the given number of times. The default class identifier is the one the
// reader accepts; the failure row changes its last digit from 5 to 6. With 0 messages the store is
// still recognised but has nothing to list.
Bytes dbxOf(std::size_t messages, std::uint32_t classId = 0x6F74FDC5) {
  fixtures::DbxOptions options;
  options.classId = classId;
  fixtures::DbxMessage message;
  message.text = "Subject: x\r\n\r\n";
  return fixtures::writeDbx(std::vector(messages, message), options).bytes;
}

// Reader and bytes are given as functions, so each test builds its own when it runs. A row could
// not hold the reader itself, since a unique_ptr cannot be copied into the parameter list.
struct LoadFailure : fixtures::NamedRow {
  std::function<std::unique_ptr<OeReader>()> reader;
  std::function<Bytes()> bytes;
  std::string message;  // empty: a file error
  // False when the file was refused by its signature or class identifier, true when it passed
  // these and failed later, for example by being cut short.
  bool loaded;          // what the reader says after the failure
};

class OeLoadFailure : public testing::TestWithParam<LoadFailure> {};

TEST_P(OeLoadFailure, IsRefusedWithItsMessage) {
  const auto reader = GetParam().reader();
  const auto load = [&] {
    reader->load(std::make_unique<MemorySource>(GetParam().bytes(), "Bad"), "Bad");
  };
  // A file error is checked by type alone; its text is not compared.
  if (GetParam().message.empty()) {
    EXPECT_THROW(load(), FileError);
  } else {
    try {
      load();
      // Reached only if load() did not throw. It records the failure and goes on, so the state
      // checks below still run.
      ADD_FAILURE() << "no error";
    } catch (const OeReaderError& e) {
      EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
  }
  EXPECT_EQ(reader->loaded(), GetParam().loaded);
  // Must not throw after a failed load and must find nothing, even where loaded() is true.
  reader->readMessages();
  EXPECT_EQ(reader->messageCount(), 0u);
}

std::unique_ptr<OeReader> dbxReader() {
  return std::make_unique<DbxReader>();
}

// The cuts at 9000 and 9500 bytes leave the identification at the start intact, which is why those
// rows expect a loaded reader. The three-byte row fails before it can be identified.
INSTANTIATE_TEST_SUITE_P(
    Dbx, OeLoadFailure,
    testing::Values(LoadFailure{"OtherClassIdentifier", dbxReader,
                                [] { return dbxOf(1, 0x6F74FDC6); }, kNotDbx, false},
                    LoadFailure{"Oe4Mailbox", dbxReader,
                                [] { return Bytes("JMF6") + Bytes(10000, '\0'); }, kNotDbx, false},
                    LoadFailure{"NoMessages", dbxReader, [] { return dbxOf(0); }, kNoMessages,
                                true},
                    LoadFailure{"ShorterThanItsSignature", dbxReader,
                                [] { return Bytes("\xCF\xAD\x12"); }, "", false},
                    LoadFailure{"ShorterThanItsHeader", dbxReader,
                                [] { return dbxOf(1).substr(0, 9000); }, "", true},
                    LoadFailure{"WithoutFolderInformation", dbxReader,
                                [] { return dbxOf(1).substr(0, 9500); }, "", true}),
    fixtures::rowName<LoadFailure>);

std::unique_ptr<OeReader> mbxReader() {
  return std::make_unique<MbxReader>();
}

// The count is set apart from the messages really written, so the two can disagree: mbxOf(1, 0)
// holds a message but must be refused as having none, so the count decides.
Bytes mbxOf(std::size_t messages, std::uint32_t msgCount) {
  fixtures::MbxOptions options;
  options.msgCount = msgCount;
  fixtures::MbxMessage message;
  message.text = "Subject: x\r\n\r\n";
  return fixtures::writeMbx(std::vector(messages, message), options).mailbox;
}

INSTANTIATE_TEST_SUITE_P(
    Mbx, OeLoadFailure,
    testing::Values(
        LoadFailure{"Oe5Database", mbxReader,
                    [] { return Bytes("\xCF\xAD\x12\xFE") + Bytes(200, '\0'); },
                    "File is not an Outlook Express 4 Message Database.", false},
        LoadFailure{"NoMessages", mbxReader, [] { return mbxOf(1, 0); }, kNoMessages, true},
        LoadFailure{"ShorterThanItsSignature", mbxReader, [] { return Bytes("JM"); }, "", false},
        LoadFailure{"ShorterThanItsHeader", mbxReader, [] { return mbxOf(0, 1).substr(0, 60); }, "",
                    true}),
    fixtures::rowName<LoadFailure>);

}  // namespace
}  // namespace lettora::stores
