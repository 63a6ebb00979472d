// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "fixtures/row_name.h"
#include "platform/ipc_message.h"
#include "text/encoding.h"

namespace lettora::platform {
namespace {

using namespace std::string_literals;

const text::TextEncoding& windows1252() {
  return text::encodingForCodePage(1252);
}

// The fixed part of a block: UID 0x0102030405060708, Typ 1, IntData -2, then the encoding.
Bytes blockHead(char encoding) {
  return "\x08\x07\x06\x05\x04\x03\x02\x01"s + '\x01' + "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s +
         encoding;
}

TEST(IpcMessage, EncodesTheHeadTheUtf16TextAndAClosingZero) {
  const IpcMessage message{0x0102030405060708, IpcType::Params, -2, "A\xC4\x80"};  // "AĀ"
  // U+0100's code unit has a zero low byte: it must not end the text.
  EXPECT_EQ(encodeIpcMessage(message), blockHead('\x02') + "A\0\x00\x01\0"s);
}

TEST(IpcMessage, ReadsBackWhatItWrote) {
  const IpcMessage sent{4711, IpcType::Params, 0,
                        "/home/a/\xC4\x80 mail/Inbox.dbx\r\n/tmp/\xF0\x9F\x93\xA7.eml"};
  const Bytes block = encodeIpcMessage(sent);
  // 2n + 19 bytes for n code units; the emoji is a surrogate pair.
  EXPECT_EQ(block.size(), 2 * 37 + 19u);
  const std::optional<IpcMessage> read = readIpcMessage(block, windows1252());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->uid, 4711);
  EXPECT_EQ(read->typ, IpcType::Params);
  EXPECT_EQ(read->intData, 0);
  EXPECT_EQ(read->strData, sent.strData);
}

struct ReadRow : fixtures::NamedRow {
  Bytes block;
  std::optional<std::string> text;  // nothing: the block is ignored
};

class IpcMessageRead : public testing::TestWithParam<ReadRow> {};

TEST_P(IpcMessageRead, FollowsTheTextEncoding) {
  const std::optional<IpcMessage> read = readIpcMessage(GetParam().block, windows1252());
  ASSERT_EQ(read.has_value(), GetParam().text.has_value());
  if (!read) return;
  EXPECT_EQ(read->uid, 0x0102030405060708);
  EXPECT_EQ(read->typ, IpcType::Params);
  EXPECT_EQ(read->intData, -2);
  EXPECT_EQ(read->strData, *GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, IpcMessageRead,
    testing::Values(
        ReadRow{{"ShorterThan19Bytes"}, blockHead('\x02'), std::nullopt},
        ReadRow{{"EmptyText"}, blockHead('\x02') + '\0', ""},
        // The last byte ends the block whatever it holds; code units before it are text.
        ReadRow{{"Utf16UpToTheLastByte"}, blockHead('\x02') + "a\0\0\0b\0\0"s, "a\0b"s},
        // A damaged block: half a code unit is read as a replacement character, not past the end.
        ReadRow{{"Utf16HalfUnitAtTheEnd"}, blockHead('\x02') + "a\0b\0"s, "a\xEF\xBF\xBD"},
        ReadRow{
            {"EightBitUpToTheFirstZero"}, blockHead('\x01') + "Caf\xE9\0rest\0"s, "Caf\xC3\xA9"},
        ReadRow{{"EightBitWithoutAZero"}, blockHead('\x01') + "ab"s, "ab"},
        ReadRow{{"OtherEncodingGivesNoText"}, blockHead('\x03') + "a\0\0"s, ""}),
    fixtures::rowName<ReadRow>);

TEST(IpcParams, JoinsWithLineBreaksAndTrimsTheEnds) {
  EXPECT_EQ(ipcParamsText({}), "");
  EXPECT_EQ(ipcParamsText({"/a b/x.dbx", "/c/y.eml"}), "/a b/x.dbx\r\n/c/y.eml");
  EXPECT_EQ(ipcParamsText({" \t/a", "", "/b"}), "/a\r\n\r\n/b");
}

TEST(IpcParams, SplitsAtEveryKindOfLineBreakAndSkipsEmptyLines) {
  EXPECT_EQ(ipcParamsLines("/a b\r\n/c\n\n/d\r/e"),
            (std::vector<std::string>{"/a b", "/c", "/d", "/e"}));
  EXPECT_TRUE(ipcParamsLines("").empty());
}

}  // namespace
}  // namespace lettora::platform
