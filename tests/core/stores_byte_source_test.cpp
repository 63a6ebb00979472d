// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/temp_dir.h"
#include "stores/byte_source.h"

namespace lettora::stores {
namespace {

// Compares sources of bytes with data known beforehand. The read-ahead source wraps a memory
// source filled with a pattern and must return the same bytes as a direct read, whatever was read
// before. The file source is checked for short reads at the end and for errors that name the file.
Bytes patternOf(std::size_t size) {
  Bytes bytes(size, '\0');
  // Multiples of 7 alone would repeat after 256 bytes. The second term shifts them, so that byte 0
  // is 0 but byte 256 is 1, and data from a wrong offset shows.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

TEST(ReadAheadSource, ReadsWhatTheSourceHoldsWhereverTheWindowIs) {
  constexpr std::size_t kWindow = ReadAheadSource::kWindowSize;
  // The extra 100 bytes leave the last window only partly filled.
  const MemorySource source(patternOf(3 * kWindow + 100), "pattern");
  const ReadAheadSource ahead(source);
  // In order: a window is filled, read inside, read across its end, jumped back, read past the
  // end of the data, read larger than a window.
  const std::vector<std::pair<std::uint64_t, std::size_t>> reads = {{10, 16},
                                                                    {100, 4000},
                                                                    {kWindow - 8, 16},
                                                                    {kWindow + 8, 16},
                                                                    {0, 4},
                                                                    {3 * kWindow + 90, 16},
                                                                    {3 * kWindow + 100, 4},
                                                                    {5 * kWindow, 4},
                                                                    {5, 2 * kWindow},
                                                                    {7, 1}};
  // The order matters, since one wrapper serves the whole list and each read meets the window left
  // by the one before.
  for (const auto& [offset, count] : reads) {
    SCOPED_TRACE(testing::Message() << offset << "+" << count);
    EXPECT_EQ(ahead.read(offset, count), source.read(offset, count));
  }
}

TEST(FileSource, ReadsTheFileAndNamesItInErrors) {
  fixtures::TempDir dir;
  const auto path = dir.write("store.dbx", "0123456789");
  const FileSource file(path);
  EXPECT_EQ(file.size(), 10u);
  // A plain read is cut at the end of the file, here to six bytes, whereas readExact reports
  // failure and readRequired throws.
  EXPECT_EQ(file.read(4, 100), "456789");
  EXPECT_EQ(file.read(10, 1), "");
  char out[4];
  EXPECT_FALSE(file.readExact(8, out, 4));
  try {
    file.readRequired(8, out, 4);
    ADD_FAILURE() << "read past the end";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos);
  }
  try {
    FileSource missing(dir.path() / "missing.dbx");
    ADD_FAILURE() << "opened a missing file";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.dbx"), std::string::npos);
  }
}

}  // namespace
}  // namespace lettora::stores
