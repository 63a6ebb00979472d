// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_object_writer.h"

#include <array>

#include <nlohmann/json.hpp>

#include "text/utf8.h"

namespace lettora::cli {
namespace {

// Whether a byte cannot simply be copied into a JSON string: it needs an escape, or it is not
// ASCII and the text must be checked for valid UTF-8.
constexpr auto kNotPlain = [] {
  std::array<bool, 256> notPlain{};
  for (int byte = 0; byte < 256; ++byte)
    notPlain[byte] = byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80;
  return notPlain;
}();

// The escape of a byte that JSON does not allow raw in a string; null for the others.
const char* escapeOf(unsigned char byte) {
  static constexpr const char* kControlEscapes[0x20] = {
      "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
      "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
      "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
      "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f"};
  if (byte < 0x20) return kControlEscapes[byte];
  if (byte == '"') return "\\\"";
  if (byte == '\\') return "\\\\";
  return nullptr;
}

}  // namespace

JsonObjectWriter::JsonObjectWriter(std::string& out) : m_out(out) { m_out += '{'; }

void JsonObjectWriter::writeKey(std::string_view key) {
  if (!m_first) m_out += ',';
  m_first = false;
  // Keys are the program's own names, which need no escapes.
  m_out += '"';
  m_out += key;
  m_out += "\":";
}

void JsonObjectWriter::writeString(std::string_view value) {
  const std::size_t start = m_out.size();
  m_out += '"';
  std::size_t runStart = 0;
  bool utf8Checked = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    if (!kNotPlain[byte]) continue;
    if (byte >= 0x80) {
      // Everything before the first byte past ASCII was ASCII.
      if (!utf8Checked && !text::isValidUtf8(value.substr(i))) {
        // Rare: the library's own replacement of malformed sequences keeps the output the same.
        m_out.resize(start);
        m_out += nlohmann::json(std::string(value))
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
      }
      utf8Checked = true;
      continue;
    }
    m_out.append(value.substr(runStart, i - runStart));
    m_out += escapeOf(byte);
    runStart = i + 1;
  }
  m_out.append(value.substr(runStart));
  m_out += '"';
}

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
