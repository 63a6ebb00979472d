// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "fixtures/row_name.h"
#include "json_stream_writer.h"

namespace lettora::cli {
namespace {

using Json = nlohmann::ordered_json;

// Writes `json` through the writer: containers opened and closed, strings streamed, the rest
// as small values; with `whole`, every container below the top goes in one value() call.
void write(JsonStreamWriter& out, const Json& json, bool whole, int depth = 0) {
  if (json.is_object() && !(whole && depth > 0)) {
    out.beginObject();
    for (const auto& [name, field] : json.items()) {
      out.key(name);
      write(out, field, whole, depth + 1);
    }
    out.endObject();
  } else if (json.is_array() && !(whole && depth > 0)) {
    out.beginArray();
    for (const Json& element : json) write(out, element, whole, depth + 1);
    out.endArray();
  } else if (json.is_string() && !whole) {
    out.string(json.get_ref<const std::string&>());
  } else {
    out.value(json);
  }
}

struct DocumentCase : fixtures::NamedRow {
  Json document;
};

class JsonStream : public testing::TestWithParam<DocumentCase> {};

// show --json must stay what the library's indented dump wrote for the same document.
TEST_P(JsonStream, IsWrittenAsTheLibraryDumpsIt) {
  const Json& document = GetParam().document;
  const std::string expected = document.dump(2, ' ', false, Json::error_handler_t::replace);
  for (const bool whole : {false, true}) {
    std::ostringstream written;
    JsonStreamWriter out(written);
    write(out, document, whole);
    EXPECT_EQ(written.str(), expected) << (whole ? "small values whole" : "walked");
  }
}

// Each byte that needs an escape, and bytes next to those that do, at every place of an
// eight-byte word, before and after text past ASCII.
std::string escapesAtEveryPlace() {
  std::string text;
  for (const char special : {'\0', '\x1F', '"', '\\', '\x7F', ' ', '!', '#', '[', ']'}) {
    for (std::size_t place = 0; place < 9; ++place) {
      text += std::string(place, 'x') + special + "abcdefgh";
      if (place == 4) text += "caf\xC3\xA9";
    }
  }
  return text;
}

const DocumentCase kDocumentCases[] = {
    {{"EmptyObject"}, Json::object()},
    {{"EmptyArray"}, Json::array()},
    {{"Scalars"}, {{"n", -3}, {"big", 18446744073709551615u}, {"t", true}, {"none", nullptr}}},
    {{"EscapedAndMalformedText"},
     {{"a\"b", "line\r\nnext\ttab \x01 \\ caf\xC3\xA9"}, {"bad", "caf\xE9 \xE2\x82"}}},
    {{"EscapesAtEveryPlaceOfAWord"}, {{"text", escapesAtEveryPlace()}}},
    {{"NestedAndEmptyContainers"},
     {{"lines", {"one", "two"}},
      {"none", Json::array()},
      {"parts", {{{"index", 0}, {"body", Json::array()}, {"inner", Json::object()}},
                 {{"index", 1}, {"body", {"x"}}, {"deep", {{"list", {1, {2, 3}}}}}}}},
      {"last", ""}}},
    // Texts past a megabyte are written in pieces, cut between characters.
    {{"LongTextInPieces"},
     {{"text", std::string((1 << 20) - 1, 'a') + "\xC3\xA9\xE2\x82\xAC\"" +
                   std::string(1 << 20, 'b')}}},
    {{"LongMalformedText"}, {{"text", std::string(1 << 20, 'a') + "\xE2\x82 end"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, JsonStream, testing::ValuesIn(kDocumentCases),
                         fixtures::rowName<DocumentCase>);

}  // namespace
}  // namespace lettora::cli
