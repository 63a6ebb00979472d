// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fixtures/row_name.h"
#include "fixtures/small_store.h"
#include "fixtures/temp_dir.h"
#include "text/utf8.h"
#include "view/message_filter.h"
#include "view/message_saver.h"

namespace lettora::view {
namespace {

using fixtures::StoreMail;
using stores::StoreKind;

// Drives saveAll over small stores written to disk and compares the target folder, the file
// contents, the counts and the status text with what is expected. A Window holds the store, its
// list, a loader and an empty target folder; a test checks rows, calls save and reads the target
// back through filesIn and contentOf. Tables of cases cover file names, targets that cannot be
// written, planted links and folders belonging to the store. Single tests cover content, retries,
// skipped entries and a write that fails halfway. Message file names count entries from one,
// attachment names from zero.
Bytes mail(const std::string& subject, const std::string& body = "Hello.\n") {
  return "From: Ann <ann@example.com>\nSubject: " + subject + "\n\n" + body;
}

// A mail with one text part and the given attachment parts.
Bytes mailWithParts(const std::vector<std::string>& attachmentHeaders) {
  Bytes text =
      "From: ann@example.com\nSubject: Files\nMIME-Version: 1.0\n"
      "Content-Type: multipart/mixed; boundary=\"m\"\n\n"
      "--m\nContent-Type: text/plain\n\nSee attached.\n";
  // An empty list leaves a multipart mail with just its text part. Each attachment has the same
  // short body, which the attachment test reads back as "%PDF-".
  for (const std::string& headers : attachmentHeaders) {
    text += "--m\n" + headers + "\nContent-Transfer-Encoding: base64\n\nJVBERi0=\n";
  }
  // The closing delimiter ends the multipart; without it the last part would have no marked end.
  return text + "--m--\n";
}

// The file name makes this part land in "report_N.pdf", where N is the zero-based index of its
// message.
const std::string kNamed =
    "Content-Type: application/pdf\nContent-Disposition: attachment; filename=\"report.pdf\"";
// With no file name in the headers, the saver has to make one from the part number, such as
// "Part1_0".
const std::string kUnnamed = "Content-Type: application/octet-stream";

// Directory iteration has no fixed order, so the names go into a set that can be compared as a
// whole. Folders, links and pipes are listed too, and nothing below a subfolder is.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Read in binary so that line breaks are compared byte for byte. A file that cannot be opened
// reads as empty, so a test that expects only a difference must also check that the file exists.
Bytes contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A store window over a small store, with the rows of some numbers checked.
struct Window {
  Window(StoreKind kind, const std::vector<StoreMail>& mails) : opened(kind, mails) {}

  // Takes one-based numbers as they appear in file names, while node.index starts at zero: number
  // 12 checks the entry with index 11. A number the store does not have checks nothing.
  void check(const std::vector<int>& numbers) {
    for (std::size_t e = 0; e < list.entryCount(); ++e) {
      for (int number : numbers) {
        if (list.entry(e).node.index + 1 == number) list.setChecked(e, true);
      }
    }
  }

  // The folder is passed without a trailing slash; the status text shows it with one. With the
  // default callbacks nobody is asked for another name.
  SaveResult save(SaveMode mode, const SaveCallbacks& callbacks = {}) {
    return saveAll(list, loader, mode, target.path().string(), callbacks);
  }

  // Declared before list and loader because both are built from opened.store; members are
  // initialised in this order and destroyed in reverse.
  fixtures::OpenedStore opened;
  StoreView list{opened.store};
  EntryLoader loader{opened.store};
  // A folder of its own, because saving into the store's folder is refused.
  fixtures::TempDir target;
};

// Converts each text to a StoreMail, so that a braced list of mail texts can be used where a store
// is described.
std::vector<StoreMail> mails(const std::vector<Bytes>& texts) {
  return std::vector<StoreMail>(texts.begin(), texts.end());
}

struct NameCase : fixtures::NamedRow {
  StoreKind kind;
  std::vector<StoreMail> mails;
  // One-based entry numbers, as Window::check expects them.
  std::vector<int> checked;
  SaveMode mode;
  // The complete content expected in the target folder, so a surplus file fails the case as well
  // as a missing one.
  std::set<std::string> files;
};

class SavedNames : public testing::TestWithParam<NameCase> {};

TEST_P(SavedNames, AreBuiltFromTheEntry) {
  const NameCase& c = GetParam();
  Window window(c.kind, c.mails);
  window.check(c.checked);
  const SaveResult result = window.save(c.mode);
  EXPECT_EQ(filesIn(window.target.path()), c.files);
  // Counts the checked rows and not the files: the case with two mails and three attachments
  // expects 2 here.
  EXPECT_EQ(result.messages, static_cast<int>(c.checked.size()));
}

// Eleven fillers put the wanted mail at number 12, which gives a two-digit prefix. The cases check
// only that row, so no filler is written.
std::vector<StoreMail> twelveWithLast(const std::string& subject) {
  std::vector<StoreMail> list(11, StoreMail(mail("Filler")));
  list.emplace_back(mail(subject));
  return list;
}

// Characters unfit for a name each become one blank and blanks are not merged: "Re: Q3/Q4 report?"
// gives "Re  Q3 Q4 report ", with two blanks after "Re". The two bytes C2 9B are one character and
// so leave one blank. An attachment of the fifth mail ends in _4, since that index starts at zero.
// Its name used again for the same mail in one command gets " (2)" before the extension, while
// another mail already differs by its index.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedNames,
    testing::Values(NameCase{"MboxNumberAndCleanedSubject",
                             StoreKind::MboxMessage,
                             twelveWithLast("Re: Q3/Q4 report?"),
                             {12},
                             SaveMode::Eml,
                             {"12_Re  Q3 Q4 report .eml"}},
                    NameCase{"OeSubjectAsItsReaderStoredIt",
                             StoreKind::OutlookExpress,
                             twelveWithLast("Say \"hi\"! 100% *.* |x\\y|>"),
                             {12},
                             SaveMode::Eml,
                             {"12_Say  hi   100       x y  .eml"}},
                    NameCase{"ControlCharactersBecomeBlanks",
                             StoreKind::MboxMessage,
                             mails({mail("=?utf-8?Q?a=1B[2Jb=09c=C2=9Bd=7Fe?=")}),
                             {1},
                             SaveMode::Eml,
                             {"1_a [2Jb c d e.eml"}},
                    NameCase{"LessThanIsKept",
                             StoreKind::MboxMessage,
                             mails({mail("a <b>")}),
                             {1},
                             SaveMode::Eml,
                             {"1_a <b .eml"}},
                    NameCase{"BodyOnlyAsText",
                             StoreKind::MboxMessage,
                             mails({mail("Hi"), mail("Hi")}),
                             {1, 2},
                             SaveMode::Body,
                             {"1_Hi.txt", "2_Hi.txt"}},
                    NameCase{
                        "EmlKeepsItsFileName",
                        StoreKind::EmlFile,
                        {StoreMail(mail("x"), 0, "abc.eml"), StoreMail(mail("y"), 0, "d.e.EML")},
                        {1, 2},
                        SaveMode::Eml,
                        {"abc.eml", "d.e.eml"}},
                    NameCase{"EmlBodyOnlyChangesTheExtension",
                             StoreKind::EmlFile,
                             {StoreMail(mail("x"), 0, "abc.eml")},
                             {1},
                             SaveMode::Body,
                             {"abc.txt"}},
                    NameCase{"AttachmentNameIndexFromZero",
                             StoreKind::MboxMessage,
                             {mail("a"), mail("b"), mail("c"), mail("d"), mailWithParts({kNamed})},
                             {5},
                             SaveMode::Attachments,
                             {"report_4.pdf"}},
                    NameCase{"SameAttachmentNameTwiceInOneCommand",
                             StoreKind::EmlFile,
                             mails({mailWithParts({kNamed, kNamed}), mailWithParts({kNamed})}),
                             {1, 2},
                             SaveMode::Attachments,
                             {"report_0.pdf", "report_0 (2).pdf", "report_1.pdf"}}),
    fixtures::rowName<NameCase>);

TEST(SaveEml, WritesTheMessageAsStoredDatedByItAndCountsIntoTheStatus) {
  // The body line is quoted as a mailbox stores it; the file has to hold it without the leading
  // ">".
  const Bytes dated = "Date: Mon, 04 Jan 2021 09:15:00 +0100\n" + mail("Three", ">From me\n");
  Window window(StoreKind::MboxMessage, mails({mail("One"), mail("Two"), dated}));
  // Checking must come before hiding, because checkAll leaves hidden rows alone. The other way
  // round, row 1 would be unchecked and the test would not show that the filter decides.
  window.list.checkAll();
  window.list.setVisible(1, false);  // checked, but hidden by the filter
  const SaveResult result = window.save(SaveMode::Eml);
  const std::string folder = window.target.path().string() + "/";
  EXPECT_EQ(result.statusText(), "2 messages saved to " + folder);
  EXPECT_EQ(filesIn(window.target.path()), (std::set<std::string>{"1_One.eml", "3_Three.eml"}));
  // Without the mailbox's "From " line, status lines and quoting; line breaks as stored.
  EXPECT_EQ(contentOf(folder + "3_Three.eml"),
            "Date: Mon, 04 Jan 2021 09:15:00 +0100\n" + mail("Three", "From me\n"));
  // The file time comes from the Date header and not from the moment of saving. 09:15 at +0100 is
  // one hour earlier in UTC, so the zone offset has to be applied.
  struct stat info {};
  ASSERT_EQ(::stat((folder + "3_Three.eml").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtime, 1609748100);  // 2021-01-04 08:15:00 UTC
}

TEST(SaveBody, WritesTheMessageAsTheWriterProducesIt) {
  Window window(StoreKind::EmlFile, mails({mail("Note", "Body text\n")}));
  window.list.checkAll();
  window.save(SaveMode::Body);
  // A store of EML files names its output after the stored file, so the subject "Note" does not
  // appear in the name.
  const Bytes written = contentOf(window.target.path() / "mail01.txt");
  // The mail was given with bare line feeds, yet the body file is expected with CR LF throughout,
  // both in its header lines and after the blank line that ends them.
  EXPECT_NE(written.find("Subject: Note\r\n"), Bytes::npos);
  EXPECT_NE(written.find("\r\n\r\nBody text\r\n"), Bytes::npos);
}

TEST(SaveAttachments, ReplacesFilesThatWereThereAndNumbersUnnamedPartsAcrossMessages) {
  const std::vector<StoreMail> store =
      mails({mailWithParts({kUnnamed}), mailWithParts({kUnnamed, kNamed}), mail("none")});
  Window window(StoreKind::MboxMessage, store);
  // This is the name the second message's attachment will get. A file from before the command is
  // replaced; only a name already used within the same command gets a " (2)".
  window.target.write("report_1.pdf", "older file");
  window.list.checkAll();

  const SaveResult result = window.save(SaveMode::Attachments);
  // Parts are numbered by the window's message object: 0 and 1 for the first message, 2 to 4
  // for the second.
  EXPECT_EQ(filesIn(window.target.path()),
            (std::set<std::string>{"Part1_0", "Part3_1", "report_1.pdf"}));
  // The five decoded bytes must be the whole content, with nothing left of the older file.
  EXPECT_EQ(contentOf(window.target.path() / "report_1.pdf"), "%PDF-");
  // All three checked messages count, including the one that has no attachment.
  EXPECT_EQ(result.statusText(),
            "3 attachments from 3 messages saved to " + window.target.path().string() + "/");

  // A filter by body parses every message with the same object, so the numbers go on.
  MessageFilter filter;
  filter.setField(FilterField::Body);
  // Filtering by body parses the messages with the loader that save uses, which moves its part
  // counter on.
  filter.applyFilter(window.list, window.loader);
  window.list.uncheckAll();
  window.list.setChecked(0, true);
  // The first save used numbers 0 to 4 and the filter 5 to 9; the mail without parts takes none.
  // This save therefore gives 10 to the text part and 11 to the attachment, hence "Part11_0".
  window.save(SaveMode::Attachments);
  EXPECT_TRUE(filesIn(window.target.path()).count("Part11_0"));
}

TEST(SaveLongSubject, ShortensTheNameAtACharacterBoundary) {
  std::string subject;
  // Each character takes two bytes in UTF-8, so the subject alone is longer than the 255 bytes
  // allowed for a file name.
  for (int i = 0; i < 150; ++i) subject += "é";  // 300 bytes
  Window window(StoreKind::MboxMessage, mails({mail(subject)}));
  window.list.checkAll();
  window.save(SaveMode::Eml);
  const std::set<std::string> files = filesIn(window.target.path());
  ASSERT_EQ(files.size(), 1u);
  const std::string& name = *files.begin();
  EXPECT_LE(name.size(), 255u);
  // The prefix takes 2 bytes and ".eml" 4, which leaves 249 for the subject. 124 whole characters
  // fill 248 of them, 254 in all; a 125th would have to be cut in half. The lower bound catches a
  // name shortened far more than needed.
  EXPECT_GE(name.size(), 253u);
  EXPECT_TRUE(text::isValidUtf8(name));
  // Four bytes, since "é" counts as two.
  EXPECT_EQ(name.substr(0, 4), "1_é");
  // The subject is shortened and not the finished name, so the extension survives.
  EXPECT_EQ(name.substr(name.size() - 4), ".eml");
}

TEST(SaveRetry, AsksForAnotherNameUntilWritingWorksOrTheFileIsGivenUp) {
  Window window(StoreKind::MboxMessage, mails({mail("Hello"), mail("Other")}));
  const std::string folder = window.target.path().string() + "/";
  std::filesystem::create_directory(folder + "1_Hello.eml");  // no file can be written there
  std::filesystem::create_directory(folder + "2_Other.eml");
  window.list.checkAll();

  std::vector<std::string> problems;
  std::vector<std::string> givenUp;
  SaveCallbacks callbacks;
  // Returning true makes the saver try again with the name put into target; returning false gives
  // the file up. The first two calls concern "Hello", whose second attempt hits the other folder,
  // and the third concerns "Other".
  callbacks.askNewFileName = [&](const std::string& problem, std::string& target) {
    problems.push_back(problem);
    if (problems.size() == 1) {
      target = folder + "2_Other.eml";  // fails again
      return true;
    }
    if (problems.size() == 2) {
      target = folder + "renamed.eml";
      return true;
    }
    return false;  // the second row is given up
  };
  // Called once for a file that is given up, not for each failed attempt, so "Hello" never shows
  // up here.
  callbacks.fileNotWritten = [&](const std::string& line) { givenUp.push_back(line); };
  const SaveResult result = window.save(SaveMode::Eml, callbacks);

  ASSERT_EQ(problems.size(), 3u);
  // The question carries the write error first and then the subject and sender, so that the user
  // can tell which mail is meant. The path in it is the one just tried: the second problem names
  // 2_Other.eml although the mail is still "Hello".
  EXPECT_EQ(problems[0], "Error: Cannot write file \"" + folder +
                             "1_Hello.eml\": Is a directory.\r\n\r\nThere is problem with file "
                             "saving for e-mail with subject \"Hello\" from \"Ann "
                             "<ann@example.com>\". Enter please new filename.");
  EXPECT_NE(problems[1].find("Cannot write file \"" + folder + "2_Other.eml\""), std::string::npos);
  EXPECT_NE(problems[2].find("subject \"Other\""), std::string::npos);
  // This line is the bare write error, without the "Error: " prefix and the request for a name.
  EXPECT_EQ(givenUp, std::vector<std::string>{"Cannot write file \"" + folder +
                                              "2_Other.eml\": Is a directory."});
  // Both folders are still there, next to the one file that was written.
  EXPECT_EQ(filesIn(window.target.path()),
            (std::set<std::string>{"1_Hello.eml", "2_Other.eml", "renamed.eml"}));
  EXPECT_EQ(result.messages, 2);  // the row given up counts too
  EXPECT_EQ(result.saved, 1);
  EXPECT_EQ(result.failed, 1);
  EXPECT_EQ(result.statusText(), "1 messages saved to " + folder + " - 1 failed");
}

TEST(SaveOutlookExpress, SkipsAnEntryWithoutTextAndReportsIt) {
  // The middle entry has empty text, which stands for a list entry whose message cannot be read.
  Window window(StoreKind::OutlookExpress,
                mails({mail("First"), Bytes(), mailWithParts({kNamed})}));
  window.list.checkAll();
  std::vector<std::string> skipped;
  SaveCallbacks callbacks;
  callbacks.entrySkipped = [&](const std::string& line) { skipped.push_back(line); };

  SaveResult result = window.save(SaveMode::Eml, callbacks);
  // The number in the line is one-based, as in the file names.
  EXPECT_EQ(skipped, std::vector<std::string>{"2: No text found."});
  // A skipped row keeps its number, so the third mail is still saved as 3 and the names match the
  // list.
  EXPECT_EQ(filesIn(window.target.path()), (std::set<std::string>{"1_First.eml", "3_Files.eml"}));
  EXPECT_EQ(result.messages, 3);
  EXPECT_EQ(result.saved, 2);
  EXPECT_EQ(result.failed, 1);  // the row skipped

  result = window.save(SaveMode::Attachments, callbacks);
  EXPECT_EQ(result.attachments, 1);
  // The files of the first save are still in the folder, so only the new name is looked up. The
  // third entry has the zero-based index 2.
  EXPECT_TRUE(filesIn(window.target.path()).count("report_2.pdf"));
}

// What stands where a file is to be written.
enum class Blocker { None, Folder, Fifo };

// One case about three messages of which only the second cannot be written, so that the third
// shows whether saving goes on after a failure.
struct UnwritableCase : fixtures::NamedRow {
  SaveMode mode;
  std::string secondAttachment;  // the attachment header of the second of three messages
  Blocker blocker;
  // With Blocker::None nothing stands in the way and the name itself is what the file system
  // rejects.
  std::string blocked;  // the file name that cannot be written
  std::string reason;
  // Only the files the command writes; the test adds the blocker itself to the expected folder
  // content.
  std::set<std::string> written;
};

class UnwritableFile : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableFile, IsReportedWithItsNameAndReasonAndTheRestIsWritten) {
  const UnwritableCase& c = GetParam();
  Window window(StoreKind::MboxMessage,
                mails({mailWithParts({kNamed}), mailWithParts({c.secondAttachment}),
                       mailWithParts({kNamed})}));
  const std::filesystem::path blocked = window.target.path() / c.blocked;
  if (c.blocker == Blocker::Folder) std::filesystem::create_directory(blocked);
  if (c.blocker == Blocker::Fifo) {
    // Opening a pipe for writing normally waits until somebody reads from it, so a saver that
    // simply opened the name would hang here instead of reporting an error.
    ASSERT_EQ(::mkfifo(blocked.c_str(), 0600), 0);
  }
  window.list.checkAll();
  std::vector<std::string> givenUp;
  SaveCallbacks callbacks;
  // askNewFileName is left unset, so the failure is reported here at once without a retry.
  callbacks.fileNotWritten = [&](const std::string& line) { givenUp.push_back(line); };

  const SaveResult result = window.save(c.mode, callbacks);
  EXPECT_EQ(givenUp, std::vector<std::string>{"Cannot write file \"" + blocked.string() +
                                              "\": " + c.reason + "."});
  std::set<std::string> files = c.written;
  if (c.blocker != Blocker::None) files.insert(c.blocked);
  EXPECT_EQ(filesIn(window.target.path()), files);
  // Messages and attachments have separate counters; the sum lets one check serve each mode.
  EXPECT_EQ(result.saved + result.attachments, 2);
  EXPECT_EQ(result.failed, 1);
  EXPECT_TRUE(result.statusText().ends_with(" - 1 failed")) << result.statusText();
  // What stood in the way is left as it was.
  std::error_code error;
  // Looks at the entry itself without following a link. The overload with an error code is needed
  // because the over-long name makes the query fail, and the other overload would throw.
  const auto kept = std::filesystem::symlink_status(blocked, error).type();
  if (c.blocker == Blocker::Fifo) {
    EXPECT_EQ(kept, std::filesystem::file_type::fifo);
  }
  if (c.blocker == Blocker::Folder) {
    EXPECT_EQ(kept, std::filesystem::file_type::directory);
  }
}

// The extension alone exceeds the usual limit of 255 bytes, so shortening the part before it
// cannot help, and the write has to fail.
const std::string kOverLongExtension =
    "Content-Type: application/pdf\nContent-Disposition: attachment; filename=\"x." +
    std::string(300, 'e') + "\"";

// The second message appears as 2_ in message names and as _1 in attachment names. The over-long
// name is "x_1." plus 300 letters, 304 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, UnwritableFile,
                         testing::Values(UnwritableCase{{"FolderInTheWayOfAMessage"},
                                                        SaveMode::Eml,
                                                        kNamed,
                                                        Blocker::Folder,
                                                        "2_Files.eml",
                                                        "Is a directory",
                                                        {"1_Files.eml", "3_Files.eml"}},
                                         UnwritableCase{{"FifoInTheWayOfABody"},
                                                        SaveMode::Body,
                                                        kNamed,
                                                        Blocker::Fifo,
                                                        "2_Files.txt",
                                                        "Not a regular file",
                                                        {"1_Files.txt", "3_Files.txt"}},
                                         UnwritableCase{{"FolderInTheWayOfAnAttachment"},
                                                        SaveMode::Attachments,
                                                        kNamed,
                                                        Blocker::Folder,
                                                        "report_1.pdf",
                                                        "Is a directory",
                                                        {"report_0.pdf", "report_2.pdf"}},
                                         UnwritableCase{{"OverLongAttachmentName"},
                                                        SaveMode::Attachments,
                                                        kOverLongExtension,
                                                        Blocker::None,
                                                        "x_1." + std::string(300, 'e'),
                                                        "File name too long",
                                                        {"report_0.pdf", "report_2.pdf"}}),
                         fixtures::rowName<UnwritableCase>);

// What a planted entry at the first target points to or shares.
enum class Plant { Link, DanglingLink, HardLink };

struct PlantCase : fixtures::NamedRow {
  SaveMode mode;
  std::string target;  // the first file the mode writes
  Plant plant;
};

// Combines each save mode with each kind of planted entry, nine cases in all. The names are
// joined, as in "EmlOverDanglingLink", which keeps them unique as the test names must be.
std::vector<PlantCase> plantCases() {
  const std::pair<const char*, Plant> plants[] = {
      {"Link", Plant::Link}, {"DanglingLink", Plant::DanglingLink}, {"HardLink", Plant::HardLink}};
  const std::tuple<const char*, SaveMode, const char*> modes[] = {
      {"Eml", SaveMode::Eml, "1_Files.eml"},
      {"Body", SaveMode::Body, "1_Files.txt"},
      {"Attachments", SaveMode::Attachments, "report_0.pdf"}};
  std::vector<PlantCase> cases;
  for (const auto& [modeName, mode, target] : modes) {
    for (const auto& [plantName, plant] : plants) {
      cases.push_back({{std::string(modeName) + "Over" + plantName}, mode, target, plant});
    }
  }
  return cases;
}

class PlantedEntry : public testing::TestWithParam<PlantCase> {};

TEST_P(PlantedEntry, IsReplacedByANewFileAndWhatItReachesStaysUntouched) {
  const PlantCase& c = GetParam();
  Window window(StoreKind::MboxMessage, mails({mailWithParts({kNamed})}));
  // A second folder stands for the world outside the target; whatever the saver reaches through
  // the planted entry would show up here.
  const fixtures::TempDir outside;
  const std::filesystem::path victim = outside.write("victim", "outside");
  const std::filesystem::path planted = window.target.path() / c.target;
  switch (c.plant) {
    case Plant::Link:
      std::filesystem::create_symlink(victim, planted);
      break;
    case Plant::DanglingLink:
      // The link leads to a file that does not exist. Writing through it would create "created" in
      // the outside folder, which the listing below would reveal.
      std::filesystem::create_symlink(outside.path() / "created", planted);
      break;
    case Plant::HardLink:
      // Both names now share one file, and its link count is 2. The call works only if the two
      // temporary folders are on the same file system.
      std::filesystem::create_hard_link(victim, planted);
      break;
  }
  window.list.checkAll();
  const SaveResult result = window.save(c.mode);

  EXPECT_EQ(result.saved + result.attachments, 1);
  EXPECT_EQ(result.failed, 0);
  EXPECT_EQ(filesIn(outside.path()), std::set<std::string>{"victim"});
  EXPECT_EQ(contentOf(victim), "outside");
  // For the hard link the count falls from 2 back to 1, which proves that the planted name was
  // given a new file and the shared one was not rewritten in place.
  EXPECT_EQ(std::filesystem::hard_link_count(victim), 1u);
  // symlink_status is needed because the plain check follows links and would accept a link to a
  // regular file.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(planted)));
  EXPECT_NE(contentOf(planted), "outside");
  // No temporary file may stay behind beside the finished one.
  EXPECT_EQ(filesIn(window.target.path()), std::set<std::string>{c.target});
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedEntry, testing::ValuesIn(plantCases()),
                         fixtures::rowName<PlantCase>);

// Writes past the limit fail with EFBIG while it holds, as they fail with ENOSPC on a full
// disk: the same path through the writer.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_before);
    // By default SIGXFSZ ends the process. It has to be ignored before the limit is lowered, so
    // that a write beyond it returns an error instead.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = m_before;
    // Only the soft limit goes down. The hard limit stays, since an ordinary process could not
    // raise it again in the destructor.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Undoes the constructor in reverse: the limit is lifted first, so the signal's old handling is
  // not back while writes can still exceed it.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_signal);
  }
  // A copy would restore the process-wide settings a second time, possibly while another object
  // still relies on them.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_before{};
  void (*m_signal)(int) = SIG_DFL;
};

TEST(SaveWriteError, LeavesNoPartOfTheFileAndCountsOnlyWhatWasWritten) {
  // Only the middle mail, with 256 KiB, exceeds the limit of 64 KiB; the ones before and after it
  // fit.
  Window window(
      StoreKind::MboxMessage,
      mails({mail("Small"), mail("Big", std::string(256 * 1024, 'x') + "\n"), mail("Last")}));
  window.target.write("2_Big.eml", "an older copy");
  window.list.checkAll();
  std::vector<std::string> givenUp;
  SaveCallbacks callbacks;
  callbacks.fileNotWritten = [&](const std::string& line) { givenUp.push_back(line); };

  SaveResult result;
  {
    // The limit covers every file the process writes, so the inner scope ends it before the checks
    // run.
    const FileSizeLimit limit(64 * 1024);
    result = window.save(SaveMode::Eml, callbacks);
  }
  const std::filesystem::path big = window.target.path() / "2_Big.eml";
  EXPECT_EQ(givenUp, std::vector<std::string>{"Cannot write file \"" + big.string() +
                                              "\": File too large."});
  // The older copy must survive whole, so the new content may take its name only once it is
  // completely written.
  EXPECT_EQ(contentOf(big), "an older copy");
  // The listing also shows that no partly written file stays under another name.
  EXPECT_EQ(filesIn(window.target.path()),
            (std::set<std::string>{"1_Small.eml", "2_Big.eml", "3_Last.eml"}));
  EXPECT_EQ(result.saved, 2);
  EXPECT_EQ(result.failed, 1);
  EXPECT_EQ(result.statusText(),
            "2 messages saved to " + window.target.path().string() + "/ - 1 failed");
}

// Every file below `folder` with its content.
std::map<std::string, Bytes> snapshot(const std::filesystem::path& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Entries that are not regular files are kept with empty content, so a new folder also makes
    // two snapshots differ.
    files[entry.path().string()] = entry.is_regular_file() ? contentOf(entry.path()) : "";
  }
  return files;
}

struct StoreFolderCase : fixtures::NamedRow {
  StoreKind kind;
  std::string below;  // the folder saved into, below the store's folder
  bool throughLink;   // named through a link to that folder from elsewhere
};

class SaveIntoStoreFolder : public testing::TestWithParam<StoreFolderCase> {};

TEST_P(SaveIntoStoreFolder, IsRefusedBeforeAnythingIsWritten) {
  const StoreFolderCase& c = GetParam();
  Window window(c.kind, mails({mail("One"), mail("Two")}));
  const stores::Store& store = window.opened.store;
  // The path of an EML store is the folder itself, while a mailbox or DBX store is a single file,
  // whose folder is the protected one.
  const std::filesystem::path storeFolder =
      c.kind == StoreKind::EmlFile ? store.path() : store.path().parent_path();
  // Joining an empty path would add a trailing separator to the name, and the expected message
  // adds its own.
  std::filesystem::path folder = c.below.empty() ? storeFolder : storeFolder / c.below;
  // Done before the snapshot, so that the folder made by the test is not taken for a change by the
  // saver.
  std::filesystem::create_directories(folder);
  if (c.throughLink) {
    std::filesystem::create_directory_symlink(folder, window.target.path() / "link");
    // The link lies in the target folder, so its spelling gives no hint of the store; the refusal
    // depends on where it leads.
    folder = window.target.path() / "link";
  }
  const auto before = snapshot(window.opened.dir.path());
  window.list.checkAll();
  try {
    // Window::save is bypassed because it can only save into the target folder.
    saveAll(window.list, window.loader, SaveMode::Eml, folder.string(), {});
    ADD_FAILURE() << "saved into the store's folder";
  } catch (const Error& e) {
    // The message shows the folder as it was given, so through a link it names the link and not
    // where it leads.
    EXPECT_EQ(std::string(e.what()), "Cannot save into " + folder.string() +
                                         "/: it lies in the folder of the store being saved, "
                                         "which is never changed.");
  }
  // Comparing the whole store folder shows that nothing was added, removed or changed before the
  // refusal.
  EXPECT_EQ(snapshot(window.opened.dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveIntoStoreFolder,
    testing::Values(
        StoreFolderCase{{"TheEmlFolderItself"}, StoreKind::EmlFile, "", false},
        StoreFolderCase{{"BelowTheEmlFolder"}, StoreKind::EmlFile, "sub/deeper", false},
        StoreFolderCase{{"BesideTheMailbox"}, StoreKind::MboxMessage, "", false},
        StoreFolderCase{{"BelowTheFolderOfTheDbx"}, StoreKind::OutlookExpress, "Saved", false},
        StoreFolderCase{{"ThroughALinkToTheMailboxFolder"}, StoreKind::MboxMessage, "", true}),
    fixtures::rowName<StoreFolderCase>);

TEST(SaveIntoStoreFolder, ANewNameInsideItIsRefusedLikeAFileThatCannotBeWritten) {
  Window window(StoreKind::EmlFile, mails({mail("One")}));
  // A folder under the expected name makes the first attempt fail, which is what brings up the
  // question for a new name.
  std::filesystem::create_directory(window.target.path() / "mail01.eml");
  const std::string intoStore = (window.opened.store.path() / "mail01.eml").string();
  const auto before = snapshot(window.opened.dir.path());
  window.list.checkAll();
  std::vector<std::string> problems;
  SaveCallbacks callbacks;
  callbacks.askNewFileName = [&](const std::string& problem, std::string& target) {
    problems.push_back(problem);
    target = intoStore;
    // Only the first question is answered with a retry, so the refused path leads to a second
    // question, and that one ends the file.
    return problems.size() == 1;
  };
  const SaveResult result = window.save(SaveMode::Eml, callbacks);
  ASSERT_EQ(problems.size(), 2u);
  // A chosen name inside the store reaches the callback as a problem and does not end the command
  // with an exception, as an unsuitable target folder does.
  EXPECT_NE(problems[1].find("Cannot save into " + window.opened.store.path().string()),
            std::string::npos);
  EXPECT_EQ(snapshot(window.opened.dir.path()), before);
  EXPECT_EQ(result.failed, 1);
}

}  // namespace
}  // namespace lettora::view
