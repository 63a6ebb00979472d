// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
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

Bytes mail(const std::string& subject, const std::string& body = "Hello.\n") {
  return "From: Ann <ann@example.com>\nSubject: " + subject + "\n\n" + body;
}

// A mail with one text part and the given attachment parts.
Bytes mailWithParts(const std::vector<std::string>& attachmentHeaders) {
  Bytes text =
      "From: ann@example.com\nSubject: Files\nMIME-Version: 1.0\n"
      "Content-Type: multipart/mixed; boundary=\"m\"\n\n"
      "--m\nContent-Type: text/plain\n\nSee attached.\n";
  for (const std::string& headers : attachmentHeaders) {
    text += "--m\n" + headers + "\nContent-Transfer-Encoding: base64\n\nJVBERi0=\n";
  }
  return text + "--m--\n";
}

const std::string kNamed =
    "Content-Type: application/pdf\nContent-Disposition: attachment; filename=\"report.pdf\"";
const std::string kUnnamed = "Content-Type: application/octet-stream";

std::set<std::string> filesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

Bytes contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A store window over a small store, with the rows of some numbers checked.
struct Window {
  Window(StoreKind kind, const std::vector<StoreMail>& mails) : opened(kind, mails) {}

  void check(const std::vector<int>& numbers) {
    for (std::size_t e = 0; e < list.entryCount(); ++e) {
      for (int number : numbers) {
        if (list.entry(e).node.index + 1 == number) list.setChecked(e, true);
      }
    }
  }

  SaveResult save(SaveMode mode, const SaveCallbacks& callbacks = {}) {
    return saveAll(list, loader, mode, target.path().string(), callbacks);
  }

  fixtures::OpenedStore opened;
  StoreView list{opened.store};
  EntryLoader loader{opened.store};
  fixtures::TempDir target;
};

std::vector<StoreMail> mails(const std::vector<Bytes>& texts) {
  return std::vector<StoreMail>(texts.begin(), texts.end());
}

struct NameCase : fixtures::NamedRow {
  StoreKind kind;
  std::vector<StoreMail> mails;
  std::vector<int> checked;
  SaveMode mode;
  std::set<std::string> files;
};

class SavedNames : public testing::TestWithParam<NameCase> {};

TEST_P(SavedNames, AreBuiltFromTheEntry) {
  const NameCase& c = GetParam();
  Window window(c.kind, c.mails);
  window.check(c.checked);
  const SaveResult result = window.save(c.mode);
  EXPECT_EQ(filesIn(window.target.path()), c.files);
  EXPECT_EQ(result.messages, static_cast<int>(c.checked.size()));
}

std::vector<StoreMail> twelveWithLast(const std::string& subject) {
  std::vector<StoreMail> list(11, StoreMail(mail("Filler")));
  list.emplace_back(mail(subject));
  return list;
}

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

TEST(SaveEml, WritesTheRawTextAndCountsIntoTheStatus) {
  Window window(StoreKind::MboxMessage, mails({mail("One"), mail("Two"), mail("Three")}));
  window.list.checkAll();
  window.list.setVisible(1, false);  // checked, but hidden by the filter
  const SaveResult result = window.save(SaveMode::Eml);
  const std::string folder = window.target.path().string() + "/";
  EXPECT_EQ(result.statusText(), "2 messages saved to " + folder);
  EXPECT_EQ(filesIn(window.target.path()), (std::set<std::string>{"1_One.eml", "3_Three.eml"}));
  // The raw text as the store holds it, mailbox "From " line and status lines included.
  EXPECT_EQ(contentOf(folder + "3_Three.eml"),
            window.loader.loadEntryText(window.list.entry(2).node));
}

TEST(SaveBody, WritesTheMessageAsTheWriterProducesIt) {
  Window window(StoreKind::EmlFile, mails({mail("Note", "Body text\n")}));
  window.list.checkAll();
  window.save(SaveMode::Body);
  const Bytes written = contentOf(window.target.path() / "mail01.txt");
  EXPECT_NE(written.find("Subject: Note\r\n"), Bytes::npos);
  EXPECT_NE(written.find("\r\n\r\nBody text\r\n"), Bytes::npos);
}

TEST(SaveAttachments, ReplacesFilesThatWereThereAndNumbersUnnamedPartsAcrossMessages) {
  const std::vector<StoreMail> store =
      mails({mailWithParts({kUnnamed}), mailWithParts({kUnnamed, kNamed}), mail("none")});
  Window window(StoreKind::MboxMessage, store);
  window.target.write("report_1.pdf", "older file");
  window.list.checkAll();

  const SaveResult result = window.save(SaveMode::Attachments);
  // Parts are numbered by the window's message object: 0 and 1 for the first message, 2 to 4
  // for the second.
  EXPECT_EQ(filesIn(window.target.path()),
            (std::set<std::string>{"Part1_0", "Part3_1", "report_1.pdf"}));
  EXPECT_EQ(contentOf(window.target.path() / "report_1.pdf"), "%PDF-");
  EXPECT_EQ(result.statusText(),
            "3 attachments from 3 messages saved to " + window.target.path().string() + "/");

  // A filter by body parses every message with the same object, so the numbers go on.
  MessageFilter filter;
  filter.setField(FilterField::Body);
  filter.applyFilter(window.list, window.loader);
  window.list.uncheckAll();
  window.list.setChecked(0, true);
  window.save(SaveMode::Attachments);
  EXPECT_TRUE(filesIn(window.target.path()).count("Part11_0"));
}

TEST(SaveLongSubject, ShortensTheNameAtACharacterBoundary) {
  std::string subject;
  for (int i = 0; i < 150; ++i) subject += "é";  // 300 bytes
  Window window(StoreKind::MboxMessage, mails({mail(subject)}));
  window.list.checkAll();
  window.save(SaveMode::Eml);
  const std::set<std::string> files = filesIn(window.target.path());
  ASSERT_EQ(files.size(), 1u);
  const std::string& name = *files.begin();
  EXPECT_LE(name.size(), 255u);
  EXPECT_GE(name.size(), 253u);
  EXPECT_TRUE(text::isValidUtf8(name));
  EXPECT_EQ(name.substr(0, 4), "1_é");
  EXPECT_EQ(name.substr(name.size() - 4), ".eml");
}

TEST(SaveRetry, AsksForAnotherNameUntilWritingWorksOrTheRowIsGivenUp) {
  Window window(StoreKind::MboxMessage, mails({mail("Hello"), mail("Other")}));
  const std::string folder = window.target.path().string() + "/";
  std::filesystem::create_directory(folder + "1_Hello.eml");  // no file can be written there
  std::filesystem::create_directory(folder + "2_Other.eml");
  window.list.checkAll();

  std::vector<std::string> problems;
  SaveCallbacks callbacks;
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
  const SaveResult result = window.save(SaveMode::Eml, callbacks);

  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "Error: Cannot create file " + folder +
                             "1_Hello.eml\r\n\r\nThere is problem with file saving for e-mail "
                             "with subject \"Hello\" from \"Ann <ann@example.com>\". Enter please "
                             "new filename.");
  EXPECT_NE(problems[1].find("Cannot create file " + folder + "2_Other.eml"), std::string::npos);
  EXPECT_NE(problems[2].find("subject \"Other\""), std::string::npos);
  EXPECT_EQ(filesIn(window.target.path()),
            (std::set<std::string>{"1_Hello.eml", "2_Other.eml", "renamed.eml"}));
  EXPECT_EQ(result.messages, 2);  // the row given up counts too
}

TEST(SaveOutlookExpress, SkipsAnEntryWithoutTextAndReportsIt) {
  Window window(StoreKind::OutlookExpress,
                mails({mail("First"), Bytes(), mailWithParts({kNamed})}));
  window.list.checkAll();
  std::vector<std::string> skipped;
  SaveCallbacks callbacks;
  callbacks.entrySkipped = [&](const std::string& line) { skipped.push_back(line); };

  SaveResult result = window.save(SaveMode::Eml, callbacks);
  EXPECT_EQ(skipped, std::vector<std::string>{"2: No text found."});
  EXPECT_EQ(filesIn(window.target.path()), (std::set<std::string>{"1_First.eml", "3_Files.eml"}));
  EXPECT_EQ(result.messages, 3);

  result = window.save(SaveMode::Attachments, callbacks);
  EXPECT_EQ(result.attachments, 1);
  EXPECT_TRUE(filesIn(window.target.path()).count("report_2.pdf"));
}

TEST(SaveAttachments, AnAttachmentThatCannotBeWrittenEndsTheCommand) {
  Window window(StoreKind::MboxMessage, mails({mailWithParts({kNamed}), mailWithParts({kNamed})}));
  std::filesystem::create_directory(window.target.path() / "report_0.pdf");
  window.list.checkAll();
  EXPECT_THROW(window.save(SaveMode::Attachments), Error);
  EXPECT_FALSE(std::filesystem::exists(window.target.path() / "report_1.pdf"));
}

}  // namespace
}  // namespace lettora::view
