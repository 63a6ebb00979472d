// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_stream_writer.h"

#include <string>

#include "json_string.h"

namespace lettora::cli {

void JsonStreamWriter::indent(std::size_t depth) {
  for (std::size_t i = 0; i < depth; ++i) m_out << "  ";
}

void JsonStreamWriter::nextItem() {
  m_out << (m_levelIsEmpty.back() ? "\n" : ",\n");
  m_levelIsEmpty.back() = false;
  indent(m_levelIsEmpty.size());
}

// Three cases: a value after a key stays on the key's line, an array element starts its own line,
// and the outermost value gets neither comma nor line break.
void JsonStreamWriter::beforeValue() {
  if (m_afterKey) {
    m_afterKey = false;
  } else if (!m_levelIsEmpty.empty()) {
    nextItem();
  }
}

void JsonStreamWriter::beginObject() {
  beforeValue();
  m_out << '{';
  m_levelIsEmpty.push_back(true);
}

void JsonStreamWriter::beginArray() {
  beforeValue();
  m_out << '[';
  m_levelIsEmpty.push_back(true);
}

// The level is popped before indenting, so the bracket lines up with the line that opened it. An
// empty level skips the line break and closes as {} or [].
void JsonStreamWriter::end(char bracket) {
  const bool empty = m_levelIsEmpty.back();
  m_levelIsEmpty.pop_back();
  if (!empty) {
    m_out << '\n';
    indent(m_levelIsEmpty.size());
  }
  m_out << bracket;
}

void JsonStreamWriter::endObject() { end('}'); }
void JsonStreamWriter::endArray() { end(']'); }

void JsonStreamWriter::key(std::string_view key) {
  nextItem();
  writeJsonString(m_out, key);
  m_out << ": ";
  m_afterKey = true;
}

void JsonStreamWriter::string(std::string_view value) {
  beforeValue();
  writeJsonString(m_out, value);
}

void JsonStreamWriter::value(const nlohmann::ordered_json& value) {
  beforeValue();
  // The dump starts at no indent: every line after its first moves in to where it stands.
  const std::string dump = value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::size_t start = 0;
  // Line breaks inside strings are escaped in the dump, so each one found here is layout. At depth
  // 1 the dump of {"a": 1} keeps its first line and gets two more blanks before the others: "a"
  // lands at four, the closing brace at two.
  for (std::size_t lineBreak = dump.find('\n'); lineBreak != std::string::npos;
       lineBreak = dump.find('\n', start)) {
    m_out.write(dump.data() + start, static_cast<std::streamsize>(lineBreak + 1 - start));
    indent(m_levelIsEmpty.size());
    start = lineBreak + 1;
  }
  m_out.write(dump.data() + start, static_cast<std::streamsize>(dump.size() - start));
}

void JsonStreamWriter::fields(const nlohmann::ordered_json& object) {
  for (const auto& [name, field] : object.items()) {
    key(name);
    value(field);
  }
}

}  // namespace lettora::cli
