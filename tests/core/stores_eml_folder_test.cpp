// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "fixtures/eml_folder_writer.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"
#include "stores/eml_folder.h"
#include "stores/line_list_text.h"
#include "stores/store.h"

namespace lettora::stores {
namespace {

// Tests reading a folder of single-message files as a store, from the choice of files through the
// node list to the view of one message. Each folder test writes its own files into a temporary
// directory, which keeps the expected names, positions and problem lines exact. The messages built
// here use bare LF, so a view's text differs from the file's bytes and is compared through the
// line splitter. That splitter and the file loader, which also handles encodings, have tests of
// their own at the end.
Bytes mail(std::string_view subject) {
  return "From: Ann <ann@example.com>\nTo: bob@example.com\nSubject: " + Bytes(subject) +
         "\n\nbody\n";
}

// Drops the directory part but keeps the order, so comparisons also check how the files are
// sorted.
std::vector<std::string> fileNames(const std::vector<std::filesystem::path>& files) {
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.filename().string());
  return names;
}

TEST(EmlFolderFiles, TakesEmlFilesIgnoringCaseAndImapFilesOnlyWithoutThem) {
  fixtures::TempDir dir;
  const auto both = fixtures::writeEmlFolder(
      dir, "both", {{"b.EML", ""}, {"a.eml", ""}, {"c.imap", ""}, {"d.emlx", ""}, {"e", ""}});
  // The two .eml files shut out c.imap, while d.emlx and the name without an extension match
  // neither pattern. The files were written b first, yet a.eml is expected first.
  EXPECT_EQ(fileNames(emlFolderFiles(both)), (std::vector<std::string>{"a.eml", "b.EML"}));
  const auto imap = fixtures::writeEmlFolder(dir, "imap", {{"2.IMAP", ""}, {"1.imap", ""}});
  EXPECT_EQ(fileNames(emlFolderFiles(imap)), (std::vector<std::string>{"1.imap", "2.IMAP"}));
  // Files of sub-folders are not taken.
  dir.write("nested/sub/x.eml", "");
  EXPECT_TRUE(emlFolderFiles(dir.path() / "nested").empty());
}

TEST(EmlFolder, AnEntryThatIsNoRegularFileLeavesAGapAndOneProblemLine) {
  fixtures::TempDir dir;
  const auto folder =
      fixtures::writeEmlFolder(dir, "Inbox", {{"a.eml", mail("first")}, {"d.eml", mail("fourth")}});
  // Names that match, but no message can be read from them; opening the FIFO must not wait for
  // a writer.
  std::filesystem::create_directory(folder / "b.eml");
  // A non-zero result means no FIFO was made, and the checks below would then have nothing to
  // refuse at that name.
  ASSERT_EQ(::mkfifo((folder / "c.eml").c_str(), 0600), 0);
  mime::Message message;
  const EmlFolderListing listing = loadEmlFolder(folder, false, text::Locale::classic(), message);
  ASSERT_EQ(listing.nodes.size(), 2u);
  EXPECT_EQ(listing.nodes[0].index, 0);
  // The index counts matching names, not readable messages: a.eml is 0, b.eml and c.eml use up 1
  // and 2, so d.eml is 3 although it is the second node.
  EXPECT_EQ(listing.nodes[1].index, 3);
  EXPECT_EQ(listing.nodes[1].header.subject, "fourth");
  EXPECT_EQ(listing.problems,
            (std::vector<std::string>{
                "b.eml: \"" + (folder / "b.eml").string() + "\" is a directory.",
                "c.eml: \"" + (folder / "c.eml").string() + "\" is not a regular file."}));
}

TEST(EmlFolder, NodesCarryTheFileTheSizeAndTheHeader) {
  fixtures::TempDir dir;
  const Bytes text = mail("hello");
  const auto folder = fixtures::writeEmlFolder(dir, "Inbox", {{"m.eml", text}});
  mime::Message message;
  const auto nodes = loadEmlFolder(folder, false, text::Locale::classic(), message).nodes;
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].kind, StoreKind::EmlFile);
  EXPECT_EQ(nodes[0].position, 0);
  EXPECT_EQ(nodes[0].fileName, (folder / "m.eml").string());
  // The size is that of the file as stored, with one byte per line break, not of the longer CR LF
  // text a view gives.
  EXPECT_EQ(nodes[0].header.size, static_cast<std::int64_t>(text.size()));
  EXPECT_EQ(nodes[0].header.from, "Ann <ann@example.com>");
  EXPECT_EQ(nodes[0].header.subject, "hello");
  EXPECT_FALSE(nodes[0].header.read);
  EXPECT_FALSE(nodes[0].header.attachments);
}

TEST(EmlFolder, StoreViewOfAnEntry) {
  fixtures::TempDir dir;
  const auto folder = fixtures::writeEmlFolder(dir, "Inbox", {{"Note.eml", mail("hello")}});
  Store store;
  store.openFile(folder, StoreKind::EmlFile);
  EXPECT_EQ(store.storeType(), "EML folder");
  ASSERT_EQ(store.entries().size(), 1u);
  const MessageView view = store.messageView(store.entries()[0]);
  // The caption takes the file name without its extension, and the entry at position 0 is shown as
  // 1.
  EXPECT_EQ(view.caption, "Note: 1");
  EXPECT_EQ(view.hint, "Ann <ann@example.com>\r\nhello");
  EXPECT_EQ(view.sourceLine, (folder / "Note.eml").string());
  EXPECT_EQ(view.text, crLfLines(mail("hello")));
}

TEST(EmlFolder, EmptyFolderListsNothing) {
  fixtures::TempDir dir;
  Store store;
  // Nothing was written to the temporary directory, so it serves as the empty folder itself. That
  // is neither an error nor a problem line, and the store still reports its type.
  store.openFile(dir.path(), StoreKind::EmlFile);
  EXPECT_TRUE(store.entries().empty());
  EXPECT_TRUE(store.problems().empty());
  EXPECT_EQ(store.storeType(), "EML folder");
}

struct LinesCase : fixtures::NamedRow {
  Bytes text;
  Bytes lines;
};

class LineListText : public testing::TestWithParam<LinesCase> {};

// CR LF is one break, while a lone LF or CR is one each. So "\n\r\n\r" reads as LF, CR LF, CR and
// gives three empty lines, and "a\n\rb" has an empty line between a and b. A last line without a
// break gains one, but empty text gives no line at all.
TEST_P(LineListText, SplitsAtEveryLineBreakAndEndsEachLineWithCrLf) {
  EXPECT_EQ(crLfLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineListText,
                         testing::Values(LinesCase{"Empty", "", ""},
                                         LinesCase{"Lf", "a\nb\n", "a\r\nb\r\n"},
                                         LinesCase{"CrLf", "a\r\nb", "a\r\nb\r\n"},
                                         LinesCase{"LoneCr", "a\rb\r", "a\r\nb\r\n"},
                                         LinesCase{"EmptyLines", "\n\r\n\r", "\r\n\r\n\r\n"},
                                         LinesCase{"LfCr", "a\n\rb", "a\r\n\r\nb\r\n"}),
                         fixtures::rowName<LinesCase>);

TEST(LineListFile, ByteOrderMarksChooseTheEncoding) {
  fixtures::TempDir dir;
  // Without a mark the byte E9 passes through unchanged. With a UTF-8 or UTF-16 mark the result is
  // UTF-8 and the mark itself is gone.
  EXPECT_EQ(loadLineListFile(dir.write("plain.eml", "S\xE9\n")), "S\xE9\r\n");
  EXPECT_EQ(loadLineListFile(dir.write("utf8.eml", "\xEF\xBB\xBFS\xC3\xA9\n")), "S\xC3\xA9\r\n");
  // The length is given because the text holds zero bytes, at which a plain literal would be cut
  // off: two bytes of mark and three two-byte units make 8.
  EXPECT_EQ(loadLineListFile(dir.write("utf16.eml", Bytes("\xFF\xFES\0\xE9\0\n\0", 8))),
            "S\xC3\xA9\r\n");
}

}  // namespace
}  // namespace lettora::stores
