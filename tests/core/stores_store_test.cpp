// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "fixtures/dbx_writer.h"
#include "fixtures/eml_folder_writer.h"
#include "fixtures/mbox_writer.h"
#include "fixtures/mbx_writer.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"
#include "stores/store.h"
#include "stores/store_path.h"

namespace lettora::stores {
namespace {

// Writes stores with the fixtures, opens them through Store and checks the type, entries,
// problems, message texts and views it gives. A test opens a file first and reads the store's
// state afterwards; opening another file with the same Store replaces that state. The numbered
// messages carry their position in sender and subject, which shows what ended up where. Further
// tests plant special files, attachments and deleted messages, and the last ones check how a path
// is classified and whether it exists.
Bytes mailText(int i) {
  return "From: Sender " + std::to_string(i) + " <s" + std::to_string(i) +
         "@example.com>\r\nSubject: Message " + std::to_string(i) + "\r\n\r\nBody\r\n";
}

// Each message gets a text and, beside it, the fields for its record in the database. Tests can
// then change one and see which of the two a listed value was taken from.
std::vector<fixtures::DbxMessage> dbxMessages(int count) {
  std::vector<fixtures::DbxMessage> messages(count);
  for (int i = 0; i < count; ++i) {
    messages[i].text = mailText(i);
    messages[i].subject = "Message " + std::to_string(i);
    // The two leading spaces must not show in the message view, whose hint is expected to start
    // with "Sender 1".
    messages[i].senderName = "  Sender " + std::to_string(i);
    // The texts have no priority field, so a listed 1 for the first message can come only from its
    // record.
    messages[i].priority = i == 0 ? 1 : 5;
  }
  return messages;
}

// Returns the message of the error, or "no error" so that a comparison with the expected text
// fails readably. The store stays as the failed opening left it, and callers check that state
// next. Exceptions not derived from Error pass through and fail the test.
std::string errorOf(Store& store, const std::filesystem::path& path, StoreKind kind) {
  try {
    store.openFile(path, kind);
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(OeStore, AnEntryWithoutTextIsListedEmptyWithOneProblemLine) {
  auto messages = dbxMessages(3);
  // Only the text goes; the record's subject is still "Message 1".
  messages[1].text.clear();
  fixtures::TempDir dir;
  const auto path = dir.write("Inbox.dbx", fixtures::writeDbx(messages).bytes);
  Store store;
  store.openFile(path, StoreKind::OutlookExpress);
  EXPECT_EQ(store.storeType(), "Outlook Express 5/6");
  ASSERT_EQ(store.entries().size(), 3u);
  // The whole list is compared, so a second line would fail too. Problem lines count from 1: the
  // entry with index 1 is reported as 2.
  EXPECT_EQ(store.problems(), std::vector<std::string>{"2: No text found."});
  for (int i = 0; i < 3; ++i) {
    const ViewerNode& node = store.entries()[i];
    EXPECT_EQ(node.index, i);
    EXPECT_EQ(node.kind, StoreKind::OutlookExpress);
    // The empty subject for entry 1 shows that the list takes the subject from the message text
    // and does not fall back to the record.
    EXPECT_EQ(node.header.subject, i == 1 ? "" : "Message " + std::to_string(i));
    // The priority comes from the store's record, the size from its text length.
    EXPECT_EQ(node.header.priority, i == 0 ? 1u : 5u);
    // For i = 2 the text is 33 bytes of sender line, 20 of subject line, 2 of empty line and 6 of
    // body, so the size is 61.
    EXPECT_EQ(node.header.size, i == 1 ? 0 : static_cast<std::int64_t>(mailText(i).size()));
  }
  // An entry without text stays in the list, but asking for its text is an error and not an empty
  // result. The entry after it must still load.
  EXPECT_THROW(store.loadEntryText(store.entries()[1]), OeReaderError);
  EXPECT_EQ(store.loadEntryText(store.entries()[2]), mailText(2));
}

TEST(OeStore, MessageViewNamesTheFolderAndTheRecordPosition) {
  const auto file = fixtures::writeDbx(dbxMessages(2));
  fixtures::TempDir dir;
  const auto path = dir.write("Inbox.dbx", file.bytes);
  Store store;
  store.openFile(path, StoreKind::OutlookExpress);
  ASSERT_EQ(store.entries().size(), 2u);
  const MessageView view = store.messageView(store.entries()[1]);
  EXPECT_EQ(view.text, mailText(1));
  // The folder name is the file name without its extension, and the number is the index plus one.
  EXPECT_EQ(view.caption, "Inbox: 2");
  EXPECT_EQ(view.hint, "Sender 1\r\nMessage 1");
  char address[32];
  // The address is written in upper-case hexadecimal without padding. At most 2 + 16 characters
  // and the closing zero are needed, which fits the 32 bytes; the cast makes the argument match
  // %llX on every platform.
  std::snprintf(address, sizeof address, "0x%llX",
                static_cast<unsigned long long>(file.records[1]));
  EXPECT_EQ(view.sourceLine, path.string() + ": Inbox: " + address);
  // The writer reports where it put each record, so the expected address follows the fixture's
  // layout and is not a fixed number.
  EXPECT_EQ(store.msgInfo(store.entries()[1]).address, file.records[1]);
}

TEST(OeStore, TheFirstFourBytesChooseTheReaderWhateverTheExtension) {
  fixtures::TempDir dir;
  fixtures::MbxMessage message;
  message.text = mailText(0);
  // Only the mailbox part is written to disk below, so this store must open and list both messages
  // without its index file.
  const auto files = fixtures::writeMbx({message, message});
  Store store;
  store.openFile(dir.write("Sent.dbx", files.mailbox), StoreKind::OutlookExpress);
  EXPECT_EQ(store.storeType(), "Outlook Express 4");
  ASSERT_EQ(store.entries().size(), 2u);
  EXPECT_EQ(store.entries()[1].header.subject, "Message 0");
  // The same Store is used again: its type must change and its entries drop from two to one, with
  // nothing kept from the first file.
  store.openFile(dir.write("Inbox.mbx", fixtures::writeDbx(dbxMessages(1)).bytes),
                 StoreKind::OutlookExpress);
  EXPECT_EQ(store.storeType(), "Outlook Express 5/6");
  EXPECT_EQ(store.entries().size(), 1u);
}

TEST(OeStore, RefusedFilesKeepTheirMessage) {
  fixtures::TempDir dir;
  Store store;
  EXPECT_EQ(errorOf(store, dir.write("x.dbx", "From - x\n"), StoreKind::OutlookExpress),
            "File is not in supported format.");
  // With an unknown signature no reader is chosen, so there is no type to show.
  EXPECT_EQ(store.storeType(), "");
  // The store type is shown even when the reader refuses the file.
  EXPECT_EQ(errorOf(store, dir.write("Outbox.dbx", fixtures::writeDbx({}).bytes),
                    StoreKind::OutlookExpress),
            "File does not contain any message.");
  EXPECT_EQ(store.storeType(), "Outlook Express 5/6");
  EXPECT_TRUE(store.entries().empty());
  // Two bytes are too few for a signature, so this is a file error and not the "not in supported
  // format" message given for "From - x".
  EXPECT_THROW(store.openFile(dir.write("short.dbx", "JM"), StoreKind::OutlookExpress), FileError);
}

// Opens two mailboxes in turn with one Store. The view of the second message is checked in full,
// since its text, hint and source line are each built differently from those of an Outlook Express
// store.
TEST(MboxStore, StoreTypeEntriesAndMessageView) {
  fixtures::TempDir dir;
  const auto mbox = fixtures::writeMbox(
      {fixtures::thunderbirdMessage("Subject: a\n\nx\ny\nz\n"),
       fixtures::thunderbirdMessage("From: Ann <ann@example.com>\nSubject: b\n\ny\n")});
  const auto path = dir.write("Inbox", mbox.bytes);
  Store store;
  store.openFile(path, StoreKind::MboxMessage);
  EXPECT_EQ(store.storeType(), "Mozilla Thunderbird");
  ASSERT_EQ(store.entries().size(), 2u);
  const MessageView view = store.messageView(store.entries()[1]);
  EXPECT_EQ(view.caption, "Inbox: 2");
  EXPECT_EQ(view.hint, "Ann <ann@example.com>\r\nb");
  // The position here is a line number and not a byte address, again in hexadecimal: 0xA is 10.
  // The lines x, y and z of the first message push it past 9, where decimal and hexadecimal
  // differ.
  EXPECT_EQ(view.sourceLine, path.string() + ": 0xA");  // the line of its "From " line
  // The fixture's messages have bare line feeds, while the text comes out with CRLF. The "From "
  // line and the status lines stay part of it.
  EXPECT_EQ(
      view.text,
      "From - Tue Jan  5 10:00:00 2021\r\nX-Mozilla-Status: 0000\r\n"
      "X-Mozilla-Status2: 00000000\r\nFrom: Ann <ann@example.com>\r\nSubject: b\r\n\r\ny\r\n");
  EXPECT_EQ(store.loadEntryText(store.entries()[1]), view.text);

  store.openFile(
      dir.write("export.mbox",
                fixtures::writeMbox({fixtures::classicMessage("Subject: a\n\nx\n")}).bytes),
      StoreKind::MboxMessage);
  EXPECT_EQ(store.storeType(), "mbox");
  EXPECT_EQ(store.entries().size(), 1u);
}

// What is planted where a store is expected.
enum class Planted { Fifo, Folder, LinkToDevZero, DevZero };

// The kind is stated in the row and passed to openFile as it is, so the refusal does not depend on
// how the path would be classified.
struct SpecialFileCase : fixtures::NamedRow {
  Planted planted;
  std::string fileName;  // below a test folder; unused for DevZero
  StoreKind kind;
  std::string reason;  // after the quoted path
};

class SpecialFileAsStore : public testing::TestWithParam<SpecialFileCase> {};

// A FIFO would block the opening (no writer ever comes), a device would be read without end.
TEST_P(SpecialFileAsStore, IsRefusedWithOneLineAndNeverOpened) {
  const SpecialFileCase& c = GetParam();
  fixtures::TempDir dir;
  // For DevZero the file name is empty and this path is replaced in the switch.
  std::filesystem::path path = dir.path() / c.fileName;
  switch (c.planted) {
    case Planted::Fifo:
      // Asserted, because without the FIFO the test would only see the error for a missing file.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Planted::Folder:
      std::filesystem::create_directory(path);
      break;
    case Planted::LinkToDevZero:
      // The link has an ordinary store name, so the check has to look at what the link leads to.
      std::filesystem::create_symlink("/dev/zero", path);
      break;
    case Planted::DevZero:
      path = "/dev/zero";
      break;
  }
  Store store;
  // The message quotes the path as it was given: for the link that is the link's own path and not
  // /dev/zero.
  EXPECT_EQ(errorOf(store, path, c.kind), "\"" + path.string() + "\" " + c.reason);
  EXPECT_TRUE(store.entries().empty());
}

// Each kind of special file appears under names that would otherwise pass as a store. A folder has
// its own reason, "is a directory.", even when it is called x.dbx.
INSTANTIATE_TEST_SUITE_P(Cases, SpecialFileAsStore,
                         testing::Values(SpecialFileCase{{"FifoAsMailbox"},
                                                         Planted::Fifo,
                                                         "Inbox",
                                                         StoreKind::MboxMessage,
                                                         "is not a regular file."},
                                         SpecialFileCase{{"FifoAsDbx"},
                                                         Planted::Fifo,
                                                         "Inbox.dbx",
                                                         StoreKind::OutlookExpress,
                                                         "is not a regular file."},
                                         SpecialFileCase{{"DevZeroAsMailbox"},
                                                         Planted::DevZero,
                                                         "",
                                                         StoreKind::MboxMessage,
                                                         "is not a regular file."},
                                         SpecialFileCase{{"LinkToDevZeroAsMbx"},
                                                         Planted::LinkToDevZero,
                                                         "Inbox.mbx",
                                                         StoreKind::OutlookExpress,
                                                         "is not a regular file."},
                                         SpecialFileCase{{"FolderNamedDbx"},
                                                         Planted::Folder,
                                                         "x.dbx",
                                                         StoreKind::OutlookExpress,
                                                         "is a directory."}),
                         fixtures::rowName<SpecialFileCase>);

// A two-part message: plain text, then a named binary part whose base64 text decodes to the three
// bytes "ABC". The closing "--b--" ends the last part.
constexpr const char* kWithAttachment =
    "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"b\"\nSubject: att\n\n--b\n"
    "Content-Type: text/plain\n\nhi\n--b\nContent-Type: application/octet-stream; name=\"a.bin\"\n"
    "Content-Transfer-Encoding: base64\n\nQUJD\n--b--\n";
constexpr const char* kPlain = "Subject: plain\n\nhi\n";

struct AttachmentCase : fixtures::NamedRow {
  StoreKind kind;
  bool evaluate;
};

class StoreAttachments : public testing::TestWithParam<AttachmentCase> {};

TEST_P(StoreAttachments, AttachmentPartsMarkEntriesOnlyWhenEvaluated) {
  fixtures::TempDir dir;
  std::filesystem::path path;
  if (GetParam().kind == StoreKind::EmlFile) {
    path = fixtures::writeEmlFolder(dir, "Mail", {{"1.eml", kWithAttachment}, {"2.eml", kPlain}});
  } else {
    const auto mbox = fixtures::writeMbox(
        {fixtures::thunderbirdMessage(kWithAttachment), fixtures::thunderbirdMessage(kPlain)});
    path = dir.write("Inbox", mbox.bytes);
  }
  StoreOptions options;
  options.evaluateAttachments = GetParam().evaluate;
  // The options go in with the constructor, so they are set before anything is opened.
  Store store(options);
  store.openFile(path, GetParam().kind);
  ASSERT_EQ(store.entries().size(), 2u);
  EXPECT_EQ(store.entries()[0].header.subject, "att");
  // With evaluation off the mark stays false although the part is there, so false alone does not
  // mean that a message has no attachment. The subject is read either way.
  EXPECT_EQ(store.entries()[0].header.attachments, GetParam().evaluate);
  EXPECT_FALSE(store.entries()[1].header.attachments);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreAttachments,
                         testing::Values(AttachmentCase{"MboxOn", StoreKind::MboxMessage, true},
                                         AttachmentCase{"MboxOff", StoreKind::MboxMessage, false},
                                         AttachmentCase{"FolderOn", StoreKind::EmlFile, true},
                                         AttachmentCase{"FolderOff", StoreKind::EmlFile, false}),
                         fixtures::rowName<AttachmentCase>);

// A store of each kind holding one deleted message among two others; the deleted one is
// written second.
struct DeletedCase : fixtures::NamedRow {
  StoreKind kind;
  // A plain function pointer is enough, since the lambdas in the rows capture nothing.
  std::filesystem::path (*write)(const fixtures::TempDir&);
  // The database lists the recovered message after the two others, at 2; the other two kinds list
  // it in its original place, at 1.
  std::size_t deletedEntry;  // where it is listed when looked for
  // True where the message is listed even with the option off, then without a mark.
  bool listedWithoutLooking;
};

class StoreDeletedEntries : public testing::TestWithParam<DeletedCase> {};

// Opens the same file twice, first without and then with recovery, each time with a new Store.
TEST_P(StoreDeletedEntries, AreMarkedOnlyWhenLookedFor) {
  const DeletedCase& c = GetParam();
  fixtures::TempDir dir;
  const auto path = c.write(dir);
  for (const bool recover : {false, true}) {
    SCOPED_TRACE(recover ? "looking for deleted messages" : "not looking");
    StoreOptions options;
    options.recoverDeleted = recover;
    Store store(options);
    store.openFile(path, c.kind);
    // The database gives 2 entries without looking and 3 with it. The other kinds give 3 both
    // times, and only the mark changes.
    const bool listed = recover || c.listedWithoutLooking;
    // Asserted, since the index checks below would mean nothing with another number of entries.
    ASSERT_EQ(store.entries().size(), listed ? 3u : 2u);
    for (std::size_t i = 0; i < store.entries().size(); ++i) {
      const ViewerNode& node = store.entries()[i];
      // Checked for each entry, so a mark on one of the two kept messages fails as well.
      EXPECT_EQ(node.deleted, recover && i == c.deletedEntry) << i;
      if (listed && i == c.deletedEntry) {
        EXPECT_EQ(node.header.subject, "Message 1");
        // Searches the text and does not compare it whole, because a mailbox message has its "From
        // " and status lines in front.
        EXPECT_NE(store.loadEntryText(node).find("Subject: Message 1\r\n"), Bytes::npos);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreDeletedEntries,
    testing::Values(
        DeletedCase{{"DbxBlocksLeftBehind"},
                    StoreKind::OutlookExpress,
                    [](const fixtures::TempDir& dir) {
                      auto messages = dbxMessages(3);
                      // The message is still handed to the writer, marked as deleted, so the file
                      // can keep its text without listing it.
                      messages[1].deleted = true;
                      return dir.write("Inbox.dbx", fixtures::writeDbx(messages).bytes);
                    },
                    2,
                    false},
        DeletedCase{{"MbxRecordRemoved"},
                    StoreKind::OutlookExpress,
                    [](const fixtures::TempDir& dir) {
                      std::vector<fixtures::MbxMessage> messages(3);
                      for (int i = 0; i < 3; ++i) messages[i].text = mailText(i);
                      messages[1].recordRemoved = true;
                      const auto files = fixtures::writeMbx(messages);
                      // Only the mailbox path is returned and opened; the index lies beside it
                      // under the same name with its own extension.
                      dir.write("Inbox.idx", files.index);
                      return dir.write("Inbox.mbx", files.mailbox);
                    },
                    1,
                    true},
        DeletedCase{{"MailboxExpunged"},
                    StoreKind::MboxMessage,
                    [](const fixtures::TempDir& dir) {
                      // The second argument is the status value. 0x9 is 0x1 plus 0x8, so the bit
                      // 0x8 is all that sets the deleted message apart from its neighbours.
                      const auto mbox = fixtures::writeMbox(
                          {fixtures::thunderbirdMessage("Subject: Message 0\n\nx\n", 0x1),
                           fixtures::thunderbirdMessage("Subject: Message 1\n\ny\n", 0x9),
                           fixtures::thunderbirdMessage("Subject: Message 2\n\nz\n", 0x1)});
                      return dir.write("Inbox", mbox.bytes);
                    },
                    1,
                    true}),
    fixtures::rowName<DeletedCase>);

struct PathCase : fixtures::NamedRow {
  std::string path;  // below a test folder; a trailing "/" makes it a folder
  PathKind kind;
};

class StorePath : public testing::TestWithParam<PathCase> {};

// Creates the file or folder first, because a path whose extension does not decide is classified
// by what is found there.
TEST_P(StorePath, IsClassifiedByExtensionThenByWhatItNames) {
  fixtures::TempDir dir;
  std::filesystem::path path = dir.path() / GetParam().path;
  if (GetParam().path.ends_with('/')) {
    std::filesystem::create_directories(path);
    // A path ending in "/" has an empty last part and so no extension. parent_path() takes off
    // just the slash: "Inbox.dbx/" becomes "Inbox.dbx".
    path = path.parent_path();
  } else {
    // The content "x" belongs to no store format, so the result cannot come from reading the file.
    dir.write(GetParam().path, "x");
  }
  EXPECT_EQ(classifyPath(path), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StorePath,
    testing::Values(PathCase{"Dbx", "Inbox.DBX", PathKind::OutlookExpress},
                    PathCase{"Mbx", "Inbox.Mbx", PathKind::OutlookExpress},
                    PathCase{"FolderNamedDbx", "Inbox.dbx/", PathKind::OutlookExpress},
                    PathCase{"Eml", "note.EML", PathKind::EmlFile},
                    PathCase{"DotEml", ".eml", PathKind::EmlFile},
                    PathCase{"Folder", "Mail/", PathKind::EmlFolder},
                    PathCase{"FolderWithOtherExtension", "Mail.2021/", PathKind::EmlFolder},
                    PathCase{"NoExtension", "Inbox", PathKind::Mbox},
                    PathCase{"MboxExtension", "Inbox.mbox", PathKind::Mbox},
                    PathCase{"OtherExtension", "Inbox.msf", PathKind::None}),
    fixtures::rowName<PathCase>);

// The same path can pass or fail depending on the kind: a folder is right for EmlFolder and
// refused for OutlookExpress, and a file the other way round.
TEST(StorePath, ExistenceIsCheckedForWhatTheKindNeeds) {
  fixtures::TempDir dir;
  const auto file = dir.write("Inbox", "x");
  EXPECT_NO_THROW(requireExistingPath(file, PathKind::Mbox));
  EXPECT_NO_THROW(requireExistingPath(dir.path(), PathKind::EmlFolder));
  const auto missing = dir.path() / "Inbox.dbx";
  try {
    requireExistingPath(missing, PathKind::OutlookExpress);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    // The path stands without quotes here, unlike in the message for a folder below.
    EXPECT_EQ(std::string(e.what()), "File " + missing.string() + " does not exist.");
  }
  try {
    requireExistingPath(dir.path(), PathKind::OutlookExpress);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "\"" + dir.path().string() + "\" is a directory.");
  }
  EXPECT_THROW(requireExistingPath(file, PathKind::EmlFolder), Error);
}

}  // namespace
}  // namespace lettora::stores
