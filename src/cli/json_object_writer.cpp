// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_object_writer.h"

#include "json_string.h"

namespace lettora::cli {

JsonObjectWriter::JsonObjectWriter(std::string& out) : m_out(out) { m_out += '{'; }

void JsonObjectWriter::writeKey(std::string_view key) {
  if (!m_first) m_out += ',';
  m_first = false;
  // Keys are the program's own names, which need no escapes.
  m_out += '"';
  m_out += key;
  m_out += "\":";
}

void JsonObjectWriter::writeString(std::string_view value) { appendJsonString(m_out, value); }

void JsonObjectWriter::text(std::string_view key, std::string_view value) {
  writeKey(key);
  writeString(value);
}

void JsonObjectWriter::boolean(std::string_view key, bool value) {
  writeKey(key);
  m_out += value ? "true" : "false";
}

void JsonObjectWriter::null(std::string_view key) {
  writeKey(key);
  m_out += "null";
}

JsonObjectWriter JsonObjectWriter::object(std::string_view key) {
  writeKey(key);
  return JsonObjectWriter(m_out);
}

}  // namespace lettora::cli
