// SPDX-License-Identifier: GPL-3.0-or-later
// Windows paths found here: ignoring case one component at a time, through a prefix's drives.
#include <gtest/gtest.h>

#include "fixtures/temp_dir.h"
#include "platform/windows_paths.h"

namespace lettora {
namespace {

namespace fs = std::filesystem;

// Resolves Windows paths against folders made on disk, first below a plain folder and then through
// the drives of a Wine prefix. Each test builds its tree in a temporary folder and compares the
// result with the spelling found there. A drive path that cannot be placed gives no value, whereas
// a missing component is not an error.
TEST(WindowsPathsTest, ComponentsTakeTheNamesOnDiskWhateverTheirCase) {
  const fixtures::TempDir dir;
  dir.write("Users/Bob/AppData/Local/x.txt", "x");
  dir.write("Users/Bob/appdata/other.txt", "y");  // an exact match wins over a folded one
  EXPECT_EQ(platform::resolveIgnoringCase(dir.path(), "users\\BOB\\AppData\\local\\X.TXT"),
            dir.path() / "Users/Bob/AppData/Local/x.txt");
  EXPECT_EQ(platform::resolveIgnoringCase(dir.path(), "Users/Bob/appdata/OTHER.txt"),
            dir.path() / "Users/Bob/appdata/other.txt");
  // From the first missing component on, the path is taken as written.
  EXPECT_EQ(platform::resolveIgnoringCase(dir.path(), "USERS\\Nobody\\Mail"),
            dir.path() / "Users/Nobody/Mail");
  // The dot and the empty component change nothing, and the step up from Bob returns to Users,
  // where BOB is matched again.
  EXPECT_EQ(platform::resolveIgnoringCase(dir.path(), "users\\.\\bob\\..\\BOB\\\\appdata"),
            dir.path() / "Users/Bob/appdata");
}

TEST(WindowsPathsTest, DotDotClimbsFromTheRealFolder) {
  const fixtures::TempDir dir;
  dir.write("real/inner/file", "x");
  fs::create_directory_symlink(dir.path() / "real/inner", dir.path() / "link");
  // The parent of the link's target, not of the link.
  EXPECT_EQ(platform::resolveIgnoringCase(dir.path(), "link\\..\\INNER\\File"),
            fs::canonical(dir.path()) / "real/inner/file");
}

TEST(WindowsPathsTest, DrivesOfAWinePrefixComeFromItsDosdevices) {
  const fixtures::TempDir dir;
  dir.write("prefix/drive_c/users/bob/Mail/Inbox", "x");
  dir.write("elsewhere/Archive/old", "x");
  fs::create_directories(dir.path() / "prefix/dosdevices");
  // A relative link target counts from the folder that holds the link, so this leads to
  // prefix/drive_c.
  fs::create_directory_symlink("../drive_c", dir.path() / "prefix/dosdevices/c:");
  fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "prefix/dosdevices/d:");
  const auto drives = platform::DriveMap::ofWinePrefix(dir.path() / "prefix");
  // Drive paths come back with links resolved, so the expected paths must start from the canonical
  // form of the temporary folder.
  const fs::path real = fs::canonical(dir.path());
  EXPECT_EQ(drives.resolve("C:\\Users\\Bob\\mail\\INBOX"), real / "prefix/drive_c/users/bob/Mail/Inbox");
  EXPECT_EQ(drives.resolve("d:/archive/OLD"), real / "elsewhere/Archive/old");
  // No drive is linked for E:, the next path names no drive, and the last one is relative to a
  // drive's current folder.
  EXPECT_EQ(drives.resolve("E:\\x"), std::nullopt);
  EXPECT_EQ(drives.resolve("\\users\\bob"), std::nullopt);
  EXPECT_EQ(drives.resolve("C:relative"), std::nullopt);
}

// With no dosdevices folder to read, C: falls back to drive_c.
TEST(WindowsPathsTest, APrefixWithoutDosdevicesHasDriveC) {
  const fixtures::TempDir dir;
  dir.write("prefix/drive_c/windows/win.ini", "x");
  const auto drives = platform::DriveMap::ofWinePrefix(dir.path() / "prefix");
  EXPECT_EQ(drives.resolve("c:\\WINDOWS\\Win.ini"),
            fs::canonical(dir.path()) / "prefix/drive_c/windows/win.ini");
}

TEST(WindowsPathsTest, TheVolumeRootHoldsThePath) {
  const fixtures::TempDir dir;
  const fs::path root = platform::volumeRoot(dir.path());
  const fs::path real = fs::canonical(dir.path());
  // A search that may match only at position 0 tests whether the path starts with the root.
  EXPECT_EQ(real.string().rfind(root.string(), 0), 0u) << root << " " << real;
  EXPECT_EQ(platform::volumeRoot("/"), fs::path("/"));
}

}  // namespace
}  // namespace lettora
