// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "text/bytes.h"
#include "text/encoding.h"

namespace lettora::mime {

// The decoded lines of a text part or of a message body, kept in one buffer: each line followed
// by CR LF, and the offset where each line begins. A line may hold any character, a lone CR
// included; it ends where the next one begins. A large text part costs its text plus one offset
// per line, and text() is the whole text as the body text shows it, without copying.
class TextLines {
 public:
  class Iterator {
   public:
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    Iterator() = default;
    Iterator(const TextLines* lines, std::size_t index) : m_lines(lines), m_index(index) {}
    std::string_view operator*() const { return (*m_lines)[m_index]; }
    Iterator& operator++() {
      ++m_index;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++m_index;
      return before;
    }
    bool operator==(const Iterator& other) const { return m_index == other.m_index; }

   private:
    const TextLines* m_lines = nullptr;
    std::size_t m_index = 0;
  };
  using iterator = Iterator;
  using const_iterator = Iterator;
  using value_type = std::string_view;

  TextLines() = default;
  TextLines(std::initializer_list<std::string_view> lines);

  // Text whose lines end at CR LF, a lone CR or a lone LF; a line break at the very end makes
  // no empty last line.
  static TextLines split(std::string&& text);

  std::size_t size() const { return m_starts.size(); }
  bool empty() const { return m_starts.empty(); }
  std::string_view operator[](std::size_t index) const {
    const std::size_t end = index + 1 < m_starts.size() ? m_starts[index + 1] : m_text.size();
    return std::string_view(m_text).substr(m_starts[index], end - 2 - m_starts[index]);
  }
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  // Every line, each followed by CR LF.
  std::string_view text() const { return m_text; }

  void push_back(std::string_view line);
  void pop_back();
  void clear();

  friend bool operator==(const TextLines&, const TextLines&) = default;

 private:
  std::string m_text;
  std::vector<std::size_t> m_starts;
};

// The bytes as text in `encoding`, split into lines at CR LF, CR or LF; a final line break
// adds no empty line.
TextLines decodeBytesToLines(BytesView bytes, const text::TextEncoding& encoding);

// Deletes the last line when it is empty (once).
void removeLastEmptyLine(TextLines& lines);

}  // namespace lettora::mime
