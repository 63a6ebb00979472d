// SPDX-License-Identifier: GPL-3.0-or-later
// A header-only list reads each message file up to its header block's empty line; the header
// must be the one that reading the whole file gives.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"
#include "mime/message.h"
#include "error.h"
#include "stores/message_file.h"

namespace lettora::stores {
namespace {

// Writes a row's bytes to a temporary file, loads it once whole and then header-only with several
// read sizes, and compares the results. The whole load is the reference, so a row holds no
// expected header, just whether the body must stay unread. A separate test covers paths that
// cannot be read as a file.
struct FileCase : fixtures::NamedRow {
  Bytes content;
  bool bodyLeftUnread;  // the header block ends before the file does
};

class MessageFileHeader : public testing::TestWithParam<FileCase> {};

// Both texts go through the same parser, so equal lists mean that the cut lost no header line and
// added none.
std::vector<Bytes> headerLinesOf(BytesView text) {
  mime::Message message;
  message.loadFromText(text, true);
  return message.headers().lines();
}

// The small sizes split the bytes of an empty line over several reads: with size 1, each byte of
// "\r\n\r\n" comes alone.
TEST_P(MessageFileHeader, IsTheHeaderOfTheWholeFileWhateverTheReadSize) {
  const fixtures::TempDir dir;
  const auto file = dir.write("m.eml", GetParam().content);
  const Bytes whole = loadMessageFile(file);
  for (const std::size_t readSize : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                                     std::size_t{5}, std::size_t{8}, std::size_t{64},
                                     kMessageFileHeaderRead}) {
    SCOPED_TRACE("read size " + std::to_string(readSize));
    const Bytes header = loadMessageFileHeader(file, readSize);
    EXPECT_TRUE(BytesView(whole).starts_with(header));
    EXPECT_EQ(headerLinesOf(header), headerLinesOf(whole));
    // The header keeps its empty line: "Subject: s\r\n\r\n" is 14 bytes both ways, so its row says
    // false.
    EXPECT_EQ(header.size() < whole.size(), GetParam().bodyLeftUnread);
  }
}

// Must stand before kFileCases, whose last row copies it at start-up. It has 8 + 40000 + 2 = 40010
// bytes.
const Bytes kLongField = "X-Long: " + Bytes(40000, 'x') + "\r\n";

const FileCase kFileCases[] = {
    {{"CrLf"}, "Subject: s\r\nFrom: a@example.com\r\n\r\nbody\r\n", true},
    {{"Lf"}, "Subject: s\nTo: b@example.com\n\nbody\n\nmore\n", true},
    {{"FoldedField"}, "Subject: one\r\n two\r\n\r\nbody", true},
    {{"NoEmptyLine"}, "Subject: all header\r\nFrom: a@example.com", false},
    {{"EndsWithItsEmptyLine"}, "Subject: s\r\n\r\n", false},
    {{"Empty"}, "", false},
    {{"StartsWithEmptyLine"}, "\r\nSubject: in the body\r\n", true},
    {{"LoneCarriageReturnIsText"}, "Subject: s\r\r\nX: y\r\n\r\nbody", true},
    {{"Utf8Mark"}, "\xEF\xBB\xBFSubject: s\r\n\r\nbody", true},
    {{"Utf16Mark"}, Bytes("\xFF\xFES\0:\0 \0x\0\r\0\n\0\r\0\n\0b\0", 20), false},
    {{"HeaderLongerThanTheFirstRead"}, "Subject: s\r\n" + kLongField + "\r\nbody\r\n", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, MessageFileHeader, testing::ValuesIn(kFileCases),
                         fixtures::rowName<FileCase>);

// Both calls leave out the read size and so run with the default one.
TEST(MessageFileHeader, FailsAsReadingTheWholeFileFails) {
  const fixtures::TempDir dir;
  EXPECT_THROW(loadMessageFileHeader(dir.path() / "missing.eml"), lettora::Error);
  EXPECT_THROW(loadMessageFileHeader(dir.path()), lettora::FileError);
}

}  // namespace
}  // namespace lettora::stores
