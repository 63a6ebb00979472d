// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace lettora::cli {

// Appends one JSON object to a text, field by field, exactly as nlohmann's compact dump
// (no indent, UTF-8 kept, malformed UTF-8 replaced) writes the same object, without building
// a document first: a listing writes one object per entry and would otherwise build and free
// a tree for each.
class JsonObjectWriter {
 public:
  // Opens the object at the end of `out`.
  explicit JsonObjectWriter(std::string& out);

  void text(std::string_view key, std::string_view value);
  template <std::integral Number>
    requires(!std::same_as<Number, bool>)
  void number(std::string_view key, Number value) {
    writeKey(key);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_out.append(digits, end);
  }
  void boolean(std::string_view key, bool value);
  void null(std::string_view key);
  // Opens an object as the value of `key`; its fields go to the writer returned, which must
  // be closed before this one writes on.
  JsonObjectWriter object(std::string_view key);
  void close() { m_out += '}'; }

 private:
  void writeKey(std::string_view key);
  void writeString(std::string_view value);

  std::string& m_out;
  bool m_first = true;
};

}  // namespace lettora::cli
