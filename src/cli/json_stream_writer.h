// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>
#include <vector>

namespace lettora::cli {

// Writes one JSON document to a stream as it goes, exactly as nlohmann's dump with an indent
// of two spaces (UTF-8 kept, malformed UTF-8 replaced) writes the same document, without
// building it first: a message's texts may be as large as the message, and a document of them
// would hold each again, and its dump once more.
class JsonStreamWriter {
 public:
  explicit JsonStreamWriter(std::ostream& out) : m_out(out) {}

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // Inside an object: the key of the value written next.
  void key(std::string_view key);
  void string(std::string_view value);
  // A whole value that is small enough to be built first.
  void value(const nlohmann::ordered_json& value);
  // Every field of a small object, as key and value.
  void fields(const nlohmann::ordered_json& object);

 private:
  // The line break and indent before the next array element or object key.
  void nextItem();
  void beforeValue();
  void end(char bracket);
  void indent(std::size_t depth);

  std::ostream& m_out;
  std::vector<bool> m_levelIsEmpty;  // per open object or array
  bool m_afterKey = false;
};

}  // namespace lettora::cli
