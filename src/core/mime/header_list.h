// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "mime/field_index.h"
#include "mime/header_quoting.h"
#include "text/bytes.h"

namespace lettora::mime {

// Unfolds a field the way lookups give it: the first line's text after its ":", then each
// continuation line trimmed and joined with one space; the value trimmed. Built in one
// buffer: a header line can be as large as the message, and a copy per step would multiply it.
class FieldUnfolding {
 public:
  explicit FieldUnfolding(BytesView fieldLine);
  void add(BytesView continuationLine);
  Bytes take();

 private:
  Bytes m_value;
};

// The raw header lines of a message or a part, in order, exactly as read. A field is one line
// "Name: value" followed by continuation lines that begin with a space or a tab. Lookups
// compare names ignoring case and unfold continuation lines; the first field of a name wins.
// The list keeps an index of its lines' names, so a lookup visits the lines that can carry
// the name instead of every line.
class HeaderList {
 public:
  explicit HeaderList(HeaderQuoting quoting = HeaderQuoting::Rfc822);

  const std::vector<Bytes>& lines() const { return m_lines; }
  std::size_t size() const { return m_lines.size(); }
  bool empty() const { return m_lines.empty(); }
  void clear();
  void addLine(BytesView line);

  HeaderQuoting quoting() const { return m_quoting; }
  std::size_t foldLength() const { return m_foldLength; }

  // The name of a line: the text before its first ":", untrimmed; empty without ":".
  static std::string_view nameOfLine(std::string_view line);
  // Whether nameOfLine(line) equals `name`, ignoring case.
  static bool lineHasName(std::string_view line, std::string_view name);
  // A line that continues the field before it: it begins with a space or a tab.
  static bool isContinuationLine(BytesView line) {
    return !line.empty() && (line.front() == ' ' || line.front() == '\t');
  }
  // A key that two names equal ignoring case always share, so that only lines with the key
  // need comparing. Inline: every line of a header block that is read has its name keyed.
  static std::uint32_t nameKey(std::string_view name);

  int indexOfName(std::string_view name) const;
  Bytes value(std::string_view name) const;
  // The unfolded value of the field at `index`; advances `index` past its continuation lines.
  Bytes valueFromLine(std::size_t& index) const;
  void setValue(std::string_view name, BytesView value);
  void addValue(std::string_view name, BytesView value);
  std::vector<Bytes> extract(std::string_view name) const;

  Bytes param(std::string_view name, std::string_view parameter) const;
  void setParam(std::string_view name, std::string_view parameter, BytesView value);
  Bytes allParams(std::string_view name) const;
  void setAllParams(std::string_view name, BytesView parameters);

  // "name=value" lines, one per field, values unfolded.
  std::vector<Bytes> toStdValues() const;
  void addStdValues(const std::vector<Bytes>& nameValueLines);

 private:
  // Content-Type and Content-Disposition values are written with MIME quoting.
  HeaderQuoting quotingForField(std::string_view name) const;
  // Index past the continuation lines of the field that starts at `index`.
  std::size_t fieldEnd(std::size_t index) const;
  std::vector<Bytes> foldedField(std::string_view name, BytesView value) const;
  // Calls found(line) for the lines whose name is `name`, in order, until it returns true.
  template <typename Found>
  void findLines(std::string_view name, Found&& found) const;
  // The first line whose name is `name`, or size().
  std::size_t findName(std::string_view name) const;
  void indexLine(std::size_t index);
  void rebuildIndex();

  std::vector<Bytes> m_lines;
  // Emptied lines of the last clear(), whose memory the next lines reuse: a listing reads one
  // message after the other into the same list.
  std::vector<Bytes> m_spareLines;
  // The lines that have a name, by the name's key.
  FieldIndex m_names;
  HeaderQuoting m_quoting;
  std::size_t m_foldLength;
};

// Folding keeps lengths and folds ASCII only to ASCII, so two equal names have equal lengths
// and the same bytes where one has ASCII, but for the case bit of letters: the key mixes the
// length and the first eight bytes with that bit set, without the bytes from the first one
// that is not ASCII on.
inline std::uint32_t HeaderList::nameKey(std::string_view name) {
  std::uint64_t word = 0;
  if (!name.empty())
    std::memcpy(&word, name.data(), std::min<std::size_t>(name.size(), sizeof word));
  const std::uint64_t high = word & 0x8080808080808080u;
  // The bytes below the lowest high bit are the ones in memory before it on this machine; both
  // names have their high bits in the same places, so either way they keep the same bytes.
  if (high != 0) word &= ((high & (~high + 1)) >> 7) - 1;
  const std::uint64_t mixed = ((word | 0x2020202020202020u) ^ name.size()) * 0x9E3779B97F4A7C15u;
  return static_cast<std::uint32_t>(mixed >> 32);
}

}  // namespace lettora::mime
