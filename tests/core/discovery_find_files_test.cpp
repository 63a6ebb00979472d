// SPDX-License-Identifier: GPL-3.0-or-later
// The folder search with masks, attributes, recursion and unique names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "discovery/find_files.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"

namespace lettora {
namespace {

namespace fs = std::filesystem;
using discovery::findFiles;

// The names of the found paths relative to `base`, "/"-separated.
std::vector<std::string> relative(const std::vector<fs::path>& found, const fs::path& base) {
  std::vector<std::string> names;
  for (const fs::path& path : found) names.push_back(path.lexically_relative(base).string());
  return names;
}

class FindFilesTest : public ::testing::Test {
 protected:
  // The text written to each file has a length the tests count on: findFiles returns sizes in
  // bytes, so "12345" makes Inbox 5 bytes and "12" makes Inbox.msf 2. Changing a text here changes
  // the totals in the mask rows and in TheTotalIsComputedWithoutAList.
  FindFilesTest() {
    m_dir.write("Inbox", "12345");
    m_dir.write("Inbox.msf", "12");
    m_dir.write("Inbox.sbd/Work", "123");
    m_dir.write("Inbox.sbd/Work.msf", "1");
    m_dir.write("Folders.dbx", "1234");
    m_dir.write("old.MBX", "12");
    m_dir.write("notes.txt", "1");
    m_dir.write(".hidden", "1");
    fs::create_directories(m_dir.path() / "Sent");
  }
  const fs::path& base() const { return m_dir.path(); }

  fixtures::TempDir m_dir;
};

// One search with its expected outcome. The rows share the tree built by FindFilesTest, so `found`
// is written relative to its base folder.
struct MaskRow : fixtures::NamedRow {
  std::string masks;
  std::uint32_t attributes;
  bool recursive;
  std::vector<std::string> found;
  // The expected return value: the bytes of the matched files added up, with matched folders
  // adding 0.
  std::int64_t total;
};

class FindFilesMaskTest : public FindFilesTest, public ::testing::WithParamInterface<MaskRow> {};

TEST_P(FindFilesMaskTest, TakesWhatMatchesInNameOrder) {
  const MaskRow& row = GetParam();
  std::vector<fs::path> found;
  // The list and the returned total come from the same call, so both have to fit the same set of
  // matches.
  EXPECT_EQ(findFiles(base(), row.masks, row.attributes, &found, row.recursive), row.total);
  EXPECT_EQ(relative(found, base()), row.found);
}

// The totals follow from the file sizes. "*." finds Inbox with 5 bytes and the folder Sent with 0,
// giving 5; with recursion Inbox.sbd/Work adds 3, giving 8. Inbox.sbd has a dot and so is not
// listed there, but it is still searched. "[io]*" gives 5 + 2 + 0 + 2 = 9.
INSTANTIATE_TEST_SUITE_P(
    Masks, FindFilesMaskTest,
    ::testing::Values(
        // Folders without a dot in their names match "*." as well when the folder bit is asked.
        MaskRow{"NoDotTakesNamesWithoutDot", "*.", 0x1FF, false, {"Inbox", "Sent"}, 5},
        MaskRow{"NoDotRecursiveLooksIntoSbdFolders", "*.", 0x1FF, true,
                {"Inbox", "Inbox.sbd/Work", "Sent"}, 8},
        MaskRow{"QuestionMarkAndCaseIgnored", "*.?bx", 0x1FF, false, {"Folders.dbx", "old.MBX"}, 6},
        MaskRow{"SeveralMasks", "*.txt;*.msf", 0x1FF, false, {"Inbox.msf", "notes.txt"}, 3},
        MaskRow{"CharacterSet", "[io]*", 0x1FF, false, {"Inbox", "Inbox.msf", "Inbox.sbd", "old.MBX"},
                9},
        MaskRow{"FoldersOnlyDepthFirst", "*.*", 0x10, true, {"Inbox.sbd", "Sent"}, 0},
        MaskRow{"HiddenOnly", "*", 0x02, false, {".hidden"}, 1},
        MaskRow{"NoMaskMatches", "*.eml", 0x1FF, true, {}, 0}),
    fixtures::rowName<MaskRow>);

TEST_F(FindFilesTest, ReadOnlyComesFromTheWritePermission) {
  // This replaces the whole permission set, so no write bit is left on notes.txt, while the other
  // files keep theirs and must not be found.
  fs::permissions(base() / "notes.txt", fs::perms::owner_read | fs::perms::group_read);
  std::vector<fs::path> found;
  findFiles(base(), "*", discovery::kAttributeReadOnly, &found, false);
  EXPECT_EQ(relative(found, base()), std::vector<std::string>{"notes.txt"});
}

TEST_F(FindFilesTest, TheTotalIsComputedWithoutAList) {
  // The terms stand in the order the constructor writes the files and add up to 19. Folders match
  // too but add nothing, and a null list must not stop the counting.
  EXPECT_EQ(findFiles(base(), "*", 0x1FF, nullptr, true), 5 + 2 + 3 + 1 + 4 + 2 + 1 + 1);
}

TEST_F(FindFilesTest, UniqueNamesLeaveOutNamesAlreadyListed) {
  // The entry already in the list lies in another folder and is spelled differently, yet it keeps
  // Inbox.sbd/Work out: the last argument makes the search compare bare file names, ignoring case.
  // Clearing 0x10 from the attributes keeps the folder Sent out of the result.
  std::vector<fs::path> found{"/elsewhere/WORK"};
  findFiles(base(), "*.", 0x1FF & ~0x10u, &found, true, true);
  EXPECT_EQ(found, (std::vector<fs::path>{"/elsewhere/WORK", base() / "Inbox"}));
}

TEST_F(FindFilesTest, AMissingFolderAddsNothing) {
  std::vector<fs::path> found;
  EXPECT_EQ(findFiles(base() / "missing", "*", 0x1FF, &found, true), 0);
  // Inbox is a file, so a search that starts there behaves like one in a folder that does not
  // exist.
  EXPECT_EQ(findFiles(base() / "Inbox", "*", 0x1FF, &found, true), 0);
  EXPECT_TRUE(found.empty());
}

TEST_F(FindFilesTest, SymbolicLinkLoopsAreSearchedOnce) {
  // A link target is resolved from the folder holding the link, so "up" leads back to the base
  // folder and "self" to Inbox.sbd. If links were followed without remembering visited folders,
  // Work would be found again as Inbox.sbd/self/Work.
  fs::create_directory_symlink("..", base() / "Sent" / "up");
  fs::create_directory_symlink(".", base() / "Inbox.sbd" / "self");
  std::vector<fs::path> found;
  findFiles(base(), "Work.", 0x1FF, &found, true);
  EXPECT_EQ(relative(found, base()), std::vector<std::string>{"Inbox.sbd/Work"});
}

TEST(FindFilesDepthTest, TheSearchStopsAtABoundedDepth) {
  const fixtures::TempDir dir;
  std::string deep;
  // The file "deepest" lies 70 folders down and "shallowest" 2 down. Both match "*est.", so depth
  // alone decides. The test does not pin the exact limit, which may lie anywhere between the two.
  for (int i = 0; i < 70; ++i) deep += "d/";
  dir.write(deep + "deepest", "x");
  dir.write("d/d/shallowest", "x");
  std::vector<fs::path> found;
  findFiles(dir.path(), "*est.", 0x1FF, &found, true);
  EXPECT_EQ(relative(found, dir.path()), std::vector<std::string>{"d/d/shallowest"});
}

}  // namespace
}  // namespace lettora
