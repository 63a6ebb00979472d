// SPDX-License-Identifier: GPL-3.0-or-later
// lettora-cli list, show and source on stores of every kind, run as the built program on the
// demo store and on small stores written for one case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/cli_run.h"
#include "fixtures/dbx_writer.h"
#include "fixtures/demo_store.h"
#include "fixtures/eml_folder_writer.h"
#include "fixtures/mbox_writer.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"

namespace lettora {
namespace {

using Json = nlohmann::ordered_json;

using fixtures::jsonLines;
using fixtures::runCli;

// Collects the names in the order the object yields them. Json is ordered_json, so that is the
// order in the printed line, and comparing with a key list checks order as well as presence. With
// plain nlohmann::json the names would come back sorted and the comparison would fail.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// The complete field list of one `list --json` line, in output order. It is compared as a whole
// vector, so adding, dropping or moving a field in the output means changing this list as well.
const std::vector<std::string> kEntryKeys{
    "number",        "index",       "kind",      "position",
    "file",          "date",        "timestamp", "from",
    "sender",        "reply_to",    "send_to",   "cc",
    "bcc",           "subject",     "priority",  "content_transfer_encoding",
    "size",          "attachments", "read",      "deleted",
    "from_cell",     "received_cell", "size_cell", "unread",
    "has_attachments", "flagged",   "info"};
// The fields of the "info" object, again complete and in order. In the demo stores the DBX entries
// (kind 0) have this object; the other kinds have null there.
const std::vector<std::string> kInfoKeys{
    "address",        "index",       "flags",        "data_offset",   "id",       "subject",
    "server",         "sender_name", "sender_email", "received_date", "received", "receiver_name",
    "receiver_email", "account",     "size",         "priority"};

// The struct is an aggregate with a base, so the first string of each initializer is the row name
// held by NamedRow and the remaining values fill the fields below.
struct DemoKind : fixtures::NamedRow {
  // An index into the vector writeDemoStore returns, which is not the same as `kind`: the mbox is
  // store 1 with kind 2, the EML folder store 2 with kind 1.
  std::size_t store;  // of fixtures::writeDemoStore
  int kind;
  Bytes sourcePrefix;  // what the entry's source has before the message's own text
  Bytes sourceSuffix;  // and after it
};

class CliOnDemoStore : public testing::TestWithParam<DemoKind> {
 protected:
  // Runs before each test body, so every test has its own copy of the demo store. store() indexes
  // m_stores and is valid once this has run.
  void SetUp() override { m_stores = fixtures::writeDemoStore(m_dir.path() / "demo"); }
  std::string store() const { return m_stores[GetParam().store].string(); }

 private:
  fixtures::TempDir m_dir;
  std::vector<std::filesystem::path> m_stores;
};

TEST_P(CliOnDemoStore, ListJsonHasTheFieldsOfEveryEntry) {
  const auto result = runCli({"list", store(), "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const auto entries = jsonLines(result.out);
  const auto messages = fixtures::demoMessages();
  // An assertion and not an expectation: the loop indexes `messages` by entry position and the
  // checks after it read entries[4], so a wrong count has to end the test here.
  ASSERT_EQ(entries.size(), messages.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    const Json& entry = entries[i];
    EXPECT_EQ(keysOf(entry), kEntryKeys);
    // Entry numbers count from 1 in store order. This is the number that `show` and `source` take.
    EXPECT_EQ(entry["number"], i + 1);
    EXPECT_EQ(entry["kind"], GetParam().kind);
    EXPECT_EQ(entry["has_attachments"], messages[i].hasAttachments);
    // EML entries are never shown unread.
    EXPECT_EQ(entry["unread"], GetParam().kind != 1 && !messages[i].read);
    if (GetParam().kind == 0) {
      EXPECT_EQ(keysOf(entry["info"]), kInfoKeys);
    } else {
      EXPECT_TRUE(entry["info"].is_null());
    }
  }
  // The fifth message has a non-ASCII subject, which must arrive as UTF-8. Its date is checked in
  // two forms: the timestamp keeps the +01:00 offset, while the cell shows the same wall-clock
  // time, 08:00:00, without an offset and with the month before the day.
  EXPECT_EQ(entries[4]["subject"], "Grüße aus München");
  EXPECT_EQ(entries[4]["timestamp"], "2021-01-08T08:00:00+01:00");
  EXPECT_EQ(entries[4]["received_cell"], "01/08/21 08:00:00");
}

TEST_P(CliOnDemoStore, ShowParsesAndSourcePrintsTheEntryByteForByte) {
  const auto shown = runCli({"show", store(), "5", "--json"});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(Json::parse(shown.out)["subject"], "Grüße aus München");
  // Entry 4 on the command line is demoMessages()[3]. The whole of stdout is compared, so an added
  // line feed or a changed line ending would fail the test.
  const auto source = runCli({"source", store(), "4"});
  ASSERT_EQ(source.exitCode, 0) << source.err;
  EXPECT_EQ(source.out,
            GetParam().sourcePrefix + fixtures::demoMessages()[3].text + GetParam().sourceSuffix);
}

// The DBX and EML sources are exactly the message text. The mbox source also includes the "From "
// line, the two X-Mozilla status headers and the separating empty line, all with CRLF.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CliOnDemoStore,
    testing::Values(DemoKind{"Dbx", 0, 0, "", ""},
                    DemoKind{"Mbox", 1, 2,
                             "From - Tue Jan  5 10:00:00 2021\r\nX-Mozilla-Status: 0000\r\n"
                             "X-Mozilla-Status2: 10000000\r\n",
                             "\r\n"},  // the empty line before the next message's "From " line
                    DemoKind{"EmlFolder", 2, 1, "", ""}),
    fixtures::rowName<DemoKind>);

// Each column is as wide as its longest cell or heading, with two spaces between columns and the
// size aligned right. The size, 99, is the length of the whole file: 96 bytes of headers, the
// empty line and "x\n". The message is dated at midnight, and its cell shows the date without a
// time.
TEST(CliList, TextFormIsATableOfTheVisibleColumns) {
  fixtures::TempDir dir;
  const auto folder =
      fixtures::writeEmlFolder(dir, "Mail",
                               {{"a.eml",
                                 "From: Ann <ann@example.com>\nTo: b@example.org\nSubject: Hi\n"
                                 "Date: Mon, 04 Jan 2021 00:00:00 +0100\n\nx\n"}});
  const auto result = runCli({"list", folder.string()});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out,
            "#  From                   Subject  To             Received  Size [B]\n"
            "1  Ann <ann@example.com>  Hi       b@example.org  01/04/21        99\n");
}

TEST(CliList, ProblemsOfSingleEntriesGoToStderrAndTheStoreStillLists) {
  fixtures::TempDir dir;
  const auto folder = fixtures::writeEmlFolder(dir, "Mail", {{"a.eml", "Subject: a\n\nx\n"}});
  // A directory whose name ends in .eml looks like a message but cannot be read as one. It costs
  // one line on stderr, headed by the file name, and gets no row, while the exit code stays 0.
  std::filesystem::create_directory(folder / "b.eml");
  const auto listed = runCli({"list", folder.string(), "--json"});
  EXPECT_EQ(listed.exitCode, 0);
  EXPECT_EQ(listed.err, "b.eml: \"" + (folder / "b.eml").string() + "\" is a directory.\n");
  EXPECT_EQ(jsonLines(listed.out).size(), 1u);

  // The second message is left without text. Unlike the directory above it keeps its row, so two
  // entries are listed, and its problem is headed by the entry number instead of a file name.
  std::vector<fixtures::DbxMessage> messages(2);
  messages[0].text = "Subject: kept\r\n\r\nx\r\n";
  const auto dbx = dir.write("Inbox.dbx", fixtures::writeDbx(messages).bytes);
  const auto oe = runCli({"list", dbx.string(), "--json"});
  EXPECT_EQ(oe.exitCode, 0);
  EXPECT_EQ(oe.err, "2: No text found.\n");
  EXPECT_EQ(jsonLines(oe.out).size(), 2u);
  // Showing the entry without text prints the same numbered line that `list` gives and then the
  // command's own error, so the message appears twice, and the exit code is 1.
  const auto shown = runCli({"show", dbx.string(), "2"});
  EXPECT_EQ(shown.exitCode, 1);
  EXPECT_EQ(shown.err, "2: No text found.\nNo text found.\n");
}

TEST(CliList, OptionsReachTheStore) {
  fixtures::TempDir dir;
  std::vector<fixtures::DbxMessage> messages(1);
  messages[0].text = "Subject: x\r\n\r\nx\r\n";
  // The byte 0xE9 is é in Windows-1252 and й in Windows-1251, so one stored byte shows which code
  // page was used. It goes into the DBX record's own subject field, which is read back through
  // "info"; the message text has the subject "x".
  messages[0].subject = "\xE9";
  const auto dbx = dir.write("Inbox.dbx", fixtures::writeDbx(messages).bytes);
  // The deduced return type is a value, so the subject is copied out before the parsed lines go
  // away. at(0) throws when nothing was listed, which fails the test instead of reading past the
  // end.
  const auto subjectWith = [&](std::vector<std::string> arguments) {
    const auto result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return jsonLines(result.out).at(0)["info"]["subject"];
  };
  EXPECT_EQ(subjectWith({"list", dbx.string(), "--json"}), "é");
  // A code page can be given by name or by bare number, and both forms must select the same one.
  EXPECT_EQ(subjectWith({"list", dbx.string(), "--json", "--codepage", "windows-1251"}), "й");
  EXPECT_EQ(subjectWith({"list", dbx.string(), "--json", "--codepage", "1251"}), "й");

  const auto stores = fixtures::writeDemoStore(dir.path() / "demo");
  const auto without = runCli({"list", stores[2].string(), "--json", "--no-attachments"});
  for (const Json& entry : jsonLines(without.out)) EXPECT_FALSE(entry["has_attachments"]);
  // The number of threads must not show in the output: three threads have to give the same entries
  // in the same order as one, for each kind of store.
  for (const auto& store : stores) {
    EXPECT_EQ(runCli({"list", store.string(), "--json", "--threads", "3"}).out,
              runCli({"list", store.string(), "--json", "--threads", "1"}).out);
  }

  // --kind opens a path that classifies as nothing.
  std::filesystem::copy_file(stores[1], dir.path() / "export.txt");
  const auto asMbox = runCli({"list", (dir.path() / "export.txt").string(), "--kind", "mbox"});
  EXPECT_EQ(asMbox.exitCode, 0) << asMbox.err;
}

TEST(CliList, RecoverListsDeletedMessagesMarkedAndCounted) {
  fixtures::TempDir dir;
  // The two messages are written with the status values 1 and 9. The checks below rely on 9 making
  // the second one count as deleted and on 1 leaving the first one alone.
  const auto mbox = dir.write(
      "Inbox", fixtures::writeMbox({fixtures::thunderbirdMessage("From: a@example.com\nSubject: kept\n\nx\n", 1),
                                    fixtures::thunderbirdMessage(
                                        "From: gone@example.com\nSubject: gone\n\ny\n", 9)})
                   .bytes);
  const auto plain = runCli({"list", mbox.string(), "--json"});
  EXPECT_EQ(plain.err, "");
  for (const Json& entry : jsonLines(plain.out)) EXPECT_FALSE(entry["deleted"]);

  const auto json = runCli({"list", mbox.string(), "--json", "--recover"});
  EXPECT_EQ(json.exitCode, 0);
  // The count goes to stderr, so stdout still holds nothing but one JSON object per line.
  EXPECT_EQ(json.err, "1 deleted messages found.\n");
  const auto entries = jsonLines(json.out);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FALSE(entries[0]["deleted"]);
  EXPECT_TRUE(entries[1]["deleted"]);

  // Column 0 is the entry number. With --recover the rows begin with a mark, "D " for a deleted
  // message and two spaces for others. The line feed at the start of each search text ties the
  // mark to the beginning of a row.
  const auto table = runCli({"list", mbox.string(), "--recover", "--sort", "0"});
  EXPECT_NE(table.out.find("\n  1  a@example.com"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("\nD 2  gone@example.com"), std::string::npos) << table.out;

  // Every command that opens a store takes the option; the entry is one like the others.
  const auto addresses = runCli({"addresses", mbox.string(), "--recover"});
  EXPECT_NE(addresses.out.find("GONE@EXAMPLE.COM"), std::string::npos) << addresses.out;
}

// A Latin-1 text in UTF-16 with its byte-order mark.
Bytes utf16(std::string_view latin1, bool bigEndian) {
  // A Latin-1 byte equals its code point, so each character becomes one 16-bit unit whose high
  // byte is zero. "F" (0x46) becomes 00 46 in big-endian and 46 00 in little-endian order.
  Bytes out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : latin1) {
    out += bigEndian ? '\0' : c;
    out += bigEndian ? c : '\0';
  }
  return out;
}

struct MarkedFileCase : fixtures::NamedRow {
  Bytes file;
};

class CliOnMarkedEml : public testing::TestWithParam<MarkedFileCase> {};

// Listing the folder, showing its entry and showing the file alone read the same fields.
TEST_P(CliOnMarkedEml, ListsAndShowsTheSameFields) {
  fixtures::TempDir dir;
  const auto folder = fixtures::writeEmlFolder(dir, "Mail", {{"a.eml", GetParam().file}});
  const auto listed = runCli({"list", folder.string(), "--json"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  const Json entry = jsonLines(listed.out).at(0);
  EXPECT_EQ(entry["from"], "Ann <ann@x>");
  EXPECT_EQ(entry["subject"], "Grüße");
  // The same message is reached in two ways: as entry 1 of the folder, and by the path of its
  // file, which takes no number.
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"show", folder.string(), "1", "--json"},
                                             {"show", (folder / "a.eml").string(), "--json"}}) {
    const auto shown = runCli(arguments);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const Json message = Json::parse(shown.out);
    // `list` gives the sender as one string, while `show` gives an array of addresses whose "text"
    // holds that string. The path is printed on failure because it tells the two ways apart.
    EXPECT_EQ(message["from"][0]["text"], entry["from"]) << arguments[1];
    EXPECT_EQ(message["subject"], entry["subject"]) << arguments[1];
    EXPECT_EQ(message["plain"], "body") << arguments[1];
  }
}

// The literal is split before the "e" because a hex escape takes every hex digit that follows:
// "\xDFe" would be read as one escape too large for a char.
constexpr std::string_view kLatin1Mail =
    "From: Ann <ann@x>\r\nSubject: Gr\xFC\xDF"
    "e\r\n\r\nbody\r\n";

// All three files hold the same mail, so one set of expectations serves them all. The UTF-8
// literal is split after the byte-order mark because the "F" of "From" is a hex digit too.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderMarks, CliOnMarkedEml,
    testing::Values(MarkedFileCase{"Utf8",
                                   "\xEF\xBB\xBF"
                                   "From: Ann <ann@x>\r\nSubject: Gr\xC3\xBC\xC3\x9F"
                                   "e\r\n\r\nbody\r\n"},
                    MarkedFileCase{"Utf16LittleEndian", utf16(kLatin1Mail, false)},
                    MarkedFileCase{"Utf16BigEndian", utf16(kLatin1Mail, true)}),
    fixtures::rowName<MarkedFileCase>);

struct FailureCase : fixtures::NamedRow {
  std::vector<std::string> arguments;  // "DIR" stands for a folder holding the demo store
  // 1 when the command line is accepted but the store, message or entry cannot be used; 2 when the
  // command line itself is wrong, such as a missing number or zero threads.
  int exitCode;
  std::string error;  // the whole of stderr, checked for errors of exit code 1
};

class CliStoreFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CliStoreFailure, EndsWithItsExitCode) {
  fixtures::TempDir dir;
  fixtures::writeDemoStore(dir.path());
  dir.write("Inbox.msf", "x");
  // Opening a FIFO for reading blocks until a writer appears, and none does here. The program
  // therefore has to look at the file type before it opens the path, or the test would hang.
  ASSERT_EQ(::mkfifo((dir.path() / "Pipe.dbx").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir.path() / "Pipe.eml").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() / "Folder.dbx");
  std::vector<std::string> arguments;
  for (const std::string& argument : GetParam().arguments) {
    // "DIR" is replaced at the start of an argument: "DIR/Pipe.dbx" keeps "/Pipe.dbx" behind the
    // temporary folder's path. Other arguments pass unchanged.
    arguments.push_back(argument.starts_with("DIR") ? dir.path().string() + argument.substr(3)
                                                    : argument);
  }
  const auto result = runCli(arguments);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
  EXPECT_EQ(result.out, "");
  // For exit code 2 the text on stderr is not compared, which is why those rows leave `error`
  // empty. The replacement below handles one "DIR", and no expected message has more.
  if (GetParam().exitCode == 1) {
    std::string expected = GetParam().error;
    if (expected.find("DIR") != std::string::npos)
      expected.replace(expected.find("DIR"), 3, dir.path().string());
    EXPECT_EQ(result.err, expected);
  }
}

// /dev/zero has no end, so reading it as a mailbox would not finish; it must be refused by its
// type even though --kind skips the classification. Entry 6 is one past the fifth and last demo
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliStoreFailure,
    testing::Values(
        FailureCase{
            "MissingStore", {"list", "DIR/Sent.dbx"}, 1, "File DIR/Sent.dbx does not exist.\n"},
        FailureCase{
            "UnsupportedPath", {"list", "DIR/Inbox.msf"}, 1, "File is not in supported format.\n"},
        FailureCase{"FifoAsStore",
                    {"list", "DIR/Pipe.dbx"},
                    1,
                    "\"DIR/Pipe.dbx\" is not a regular file.\n"},
        FailureCase{"FifoAsMessage",
                    {"show", "DIR/Pipe.eml"},
                    1,
                    "\"DIR/Pipe.eml\" is not a regular file.\n"},
        FailureCase{"DeviceAsStore",
                    {"list", "/dev/zero", "--kind", "mbox"},
                    1,
                    "\"/dev/zero\" is not a regular file.\n"},
        FailureCase{"FolderNamedLikeAStore",
                    {"list", "DIR/Folder.dbx"},
                    1,
                    "\"DIR/Folder.dbx\" is a directory.\n"},
        FailureCase{"NotAnOutlookExpressFile",
                    {"list", "DIR/Inbox", "--kind", "oe"},
                    1,
                    "File is not in supported format.\n"},
        FailureCase{"NoSuchEntry", {"source", "DIR/Inbox", "6"}, 1, "Entry 6 does not exist.\n"},
        FailureCase{"StoreWithoutNumber", {"show", "DIR/Inbox"}, 2, ""},
        FailureCase{"ListOfASingleMessage", {"list", "DIR/Mail/01 Plain.eml"}, 2, ""},
        FailureCase{"UnknownCodePage", {"list", "DIR/Inbox.dbx", "--codepage", "x"}, 2, ""},
        FailureCase{"NoThreads", {"list", "DIR/Inbox", "--threads", "0"}, 2, ""}),
    fixtures::rowName<FailureCase>);

}  // namespace
}  // namespace lettora
