// SPDX-License-Identifier: GPL-3.0-or-later
// The folder list of an Outlook Express store: the folder records it holds, and what it
// refuses.
#include <gtest/gtest.h>

#include "fixtures/dbx_writer.h"
#include "fixtures/temp_dir.h"
#include "stores/dbx_folder_list.h"
#include "stores/oe_reader.h"

namespace lettora::stores {
namespace {

using fixtures::DbxFolderRecord;

// Turns each folder record into one line, so that a whole list can be compared at once and a
// difference is readable. The tests read lists made by the fixture writer, files that must be
// refused, and a sample list where it is present. A line has the form id<parent name|file, with
// nothing after the bar for a folder without a file.
std::string describe(const DbxFolder& folder) {
  return std::to_string(folder.id) + "<" + std::to_string(folder.parentId) + " " + folder.name +
         "|" + folder.fileName;
}

std::vector<std::string> describe(const std::vector<DbxFolder>& folders) {
  std::vector<std::string> lines;
  for (const DbxFolder& folder : folders) lines.push_back(describe(folder));
  return lines;
}

// A root whose parent number does not fit a direct value, a renamed folder, one without a
// file yet, and a name in the legacy code page.
TEST(DbxFolderList, ReadsEachFolderRecordInIndexOrder) {
  fixtures::TempDir dir;
  // The last number, 0x1000000, is the smallest that needs more than 24 bits and appears as
  // 16777216 below. The byte FC in the name must come back as UTF-8.
  const auto file =
      dir.write("Folders.dbx", fixtures::writeDbxFolderList({{0, 0xFFFFFFFF, "Outlook Express", ""},
                                                             {4, 1, "Posteingang", "Inbox.dbx"},
                                                             {6, 1, "Sent Items", ""},
                                                             {0x1000000, 4,
                                                              "Entw\xFC"
                                                              "rfe",
                                                              "Drafts.dbx"}})
                                   .bytes);
  EXPECT_EQ(describe(readDbxFolderList(file)),
            (std::vector<std::string>{"0<4294967295 Outlook Express|", "4<1 Posteingang|Inbox.dbx",
                                      "6<1 Sent Items|", "16777216<4 Entwürfe|Drafts.dbx"}));
}

TEST(DbxFolderList, RefusesWhatIsNoFolderList) {
  fixtures::TempDir dir;
  // A message database is readable but of the wrong kind, so it gives the reader's own error. The
  // next two, a file of four bytes and a missing one, already fail at reading and give FileError.
  EXPECT_THROW(readDbxFolderList(dir.write("Inbox.dbx", fixtures::writeDbx({}).bytes)),
               OeReaderError);
  EXPECT_THROW(readDbxFolderList(dir.write("Short.dbx", "\xCF\xAD\x12\xFE")), FileError);
  EXPECT_THROW(readDbxFolderList(dir.path() / "Missing.dbx"), FileError);
}

TEST(DbxFolderList, ReadsTheFolderListOutlookExpressWrote) {
  const std::filesystem::path file =
      std::filesystem::path(LETTORA_SAMPLES) / "oe6-english" / "Folders.dbx";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "the Outlook Express 6 samples are not there";
  // The parent numbers show the tree: Local Folders and Hotmail hang below the root 0, the mail
  // folders below number 1.
  EXPECT_EQ(
      describe(readDbxFolderList(file)),
      (std::vector<std::string>{"0<4294967295 Outlook Express|", "1<0 Local Folders|",
                                "4<1 Inbox|Inbox.dbx", "5<1 Outbox|Outbox.dbx", "6<1 Sent Items|",
                                "7<1 Deleted Items|", "8<1 Drafts|", "9<0 Hotmail|"}));
}

}  // namespace
}  // namespace lettora::stores
