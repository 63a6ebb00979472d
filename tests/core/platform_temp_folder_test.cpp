// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/temp_folder.h"

namespace lettora::platform {
namespace {

// Checks that two private subfolders alive together have different paths, that the first lies
// directly in the private temporary folder with mode 0700, and that its destruction removes it
// along with nested content.
TEST(PrivateSubfolder, IsUserOnlyInsideThePrivateFolderAndGoesWithItsFiles) {
  std::filesystem::path path;
  {
    const PrivateSubfolder first;
    const PrivateSubfolder second;
    // Copied out, because the path is still needed after the object is gone.
    path = first.path();
    EXPECT_NE(first.path(), second.path());
    EXPECT_EQ(path.parent_path(), privateTempFolder());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    std::filesystem::create_directories(path / "open");
    std::ofstream(path / "open" / "a.txt") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace lettora::platform
