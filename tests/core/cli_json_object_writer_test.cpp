// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "fixtures/row_name.h"
#include "json_object_writer.h"

namespace lettora::cli {
namespace {

using Json = nlohmann::ordered_json;

// Holds JsonObjectWriter to the exact bytes of the library's compact dump. Each test lets a writer
// fill a string, closes it and compares the whole string with the dump of the same data. That dump
// leaves UTF-8 unescaped and puts a replacement character for malformed bytes where it would
// otherwise throw. The ordered JSON type keeps fields in the order of insertion, so a wrong field
// order fails as well.
std::string dumped(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The row's name sits in the base, which is why each row below begins with inner braces of its
// own.
struct TextCase : fixtures::NamedRow {
  std::string value;
};

class JsonText : public testing::TestWithParam<TextCase> {};

// The listing's JSON lines must stay what the library's compact dump wrote for them.
TEST_P(JsonText, IsWrittenAsTheLibraryDumpsIt) {
  const std::string& value = GetParam().value;
  std::string written;
  JsonObjectWriter writer(written);
  writer.text("value", value);
  writer.close();
  EXPECT_EQ(written, dumped(Json{{"value", value}}));
}

// Some literals are split, as in "\xC3\x9F" "e", because a hex escape takes in every hex digit
// after it and e is one. The zero byte is appended separately, since a string made from a plain
// literal would end there.
const TextCase kTextCases[] = {
    {{"Empty"}, ""},
    {{"Plain"}, "Re: the meeting"},
    {{"QuotesAndBackslashes"}, "\"quoted\" C:\\path\\"},
    {{"NamedControls"}, "a\bb\tc\nd\fe\rf"},
    {{"OtherControls"}, std::string("\x01\x0b\x1f\x7f", 4) + std::string(1, '\0') + "end"},
    {{"Utf8"}, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80 /slash"},
    {{"LoneContinuationByte"}, "a\x80z"},
    {{"Latin1Bytes"}, "caf\xE9 na\xEFve"},
    {{"EscapesBeforeALatin1Byte"}, "tab\there \"q\" caf\xE9"},
    {{"Utf8BeforeALatin1Byte"}, "Gr\xC3\xBC\xC3\x9F" "e caf\xE9"},
    {{"SequenceCutShort"}, "euro \xE2\x82"},
    {{"SequenceBrokenByAscii"}, "\xE2\x82z and \xC3"},
    {{"OverlongAndSurrogate"}, "\xC0\xAF \xED\xA0\x80"},
};

INSTANTIATE_TEST_SUITE_P(Cases, JsonText, testing::ValuesIn(kTextCases),
                         fixtures::rowName<TextCase>);

TEST(JsonObjectWriter, WritesNumbersFlagsNullsAndNestedObjects) {
  std::string written;
  JsonObjectWriter writer(written);
  // The two extremes need different types: the lowest value fits only a signed 64-bit integer, the
  // highest only an unsigned one.
  writer.number("min", std::numeric_limits<std::int64_t>::min());
  writer.number("max", std::numeric_limits<std::uint64_t>::max());
  writer.number("zero", std::uint32_t{0});
  writer.boolean("yes", true);
  writer.boolean("no", false);
  writer.null("none");
  // The nested object is closed before the outer writer goes on.
  JsonObjectWriter inner = writer.object("inner");
  inner.number("n", -1);
  inner.null("empty");
  inner.close();
  JsonObjectWriter empty = writer.object("nothing");
  empty.close();
  // A field after two nested objects shows that the outer object continues correctly once they are
  // closed, even after an empty one.
  writer.text("after", "x");
  writer.close();
  const Json expected = {{"min", std::numeric_limits<std::int64_t>::min()},
                         {"max", std::numeric_limits<std::uint64_t>::max()},
                         {"zero", 0},
                         {"yes", true},
                         {"no", false},
                         {"none", nullptr},
                         {"inner", {{"n", -1}, {"empty", nullptr}}},
                         {"nothing", Json::object()},
                         {"after", "x"}};
  EXPECT_EQ(written, dumped(expected));
}

}  // namespace
}  // namespace lettora::cli
