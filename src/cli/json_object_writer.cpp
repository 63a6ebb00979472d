// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_object_writer.h"

#include <algorithm>

#include "json_string.h"

namespace lettora::cli {

JsonObjectWriter::JsonObjectWriter(std::string& out) : m_out(out) { m_out += '{'; }

void JsonObjectWriter::writeKey(std::string_view key) {
  // Keys are the program's own names, which need no escapes. One append: a listing writes
  // some thirty keys for every entry.
  const std::size_t separator = m_first ? 0 : 1;
  m_first = false;
  const std::size_t at = m_out.size();
  m_out.resize(at + separator + key.size() + 3);
  char* written = m_out.data() + at;
  if (separator != 0) *written++ = ',';
  *written++ = '"';
  written = std::copy(key.begin(), key.end(), written);
  *written++ = '"';
  *written = ':';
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
