// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/header_list.h"

#include <limits>

#include "mime/encoded_words.h"
#include "mime/header_params.h"
#include "text/strings.h"

namespace lettora::mime {
namespace {

constexpr std::size_t kDefaultFoldLength = 78;
// The largest emptied line kept for reuse, and how many are kept at most.
constexpr std::size_t kSpareLineCapacity = 1024;
constexpr std::size_t kMostSpareLines = 256;

// Splits a folded field at its CR LF breaks, each line right-trimmed. A continuation line
// that trims to nothing is dropped: an empty line would end the header block.
std::vector<Bytes> splitFoldedLines(BytesView folded) {
  std::vector<Bytes> lines;
  while (true) {
    const std::size_t breakAt = folded.find("\r\n");
    const BytesView line = text::trimRight(folded.substr(0, breakAt));
    if (lines.empty() || !line.empty()) lines.emplace_back(line);
    if (breakAt == BytesView::npos) break;
    folded.remove_prefix(breakAt + 2);
  }
  return lines;
}

void trimInPlace(Bytes& value) {
  const BytesView kept = text::trim(value);
  const auto begin = static_cast<std::size_t>(kept.data() - value.data());
  value.erase(begin + kept.size());
  value.erase(0, begin);
}

}  // namespace

HeaderList::HeaderList(HeaderQuoting quoting)
    : m_quoting(quoting),
      m_foldLength(quoting == HeaderQuoting::Http ? std::numeric_limits<std::size_t>::max()
                                                  : kDefaultFoldLength) {}

FieldUnfolding::FieldUnfolding(BytesView fieldLine) {
  const std::size_t colon = fieldLine.find(':');
  if (colon != BytesView::npos) m_value = text::trimLeft(fieldLine.substr(colon + 1));
}

void FieldUnfolding::add(BytesView continuationLine) {
  trimInPlace(m_value);
  m_value += ' ';
  m_value += text::trim(continuationLine);
}

Bytes FieldUnfolding::take() {
  trimInPlace(m_value);
  return std::move(m_value);
}

std::string_view HeaderList::nameOfLine(std::string_view line) {
  const std::size_t colon = line.find(':');
  return colon == std::string_view::npos ? std::string_view{} : line.substr(0, colon);
}

bool HeaderList::lineHasName(std::string_view line, std::string_view name) {
  // A name without ":" can only match when the line's first colon stands right after it;
  // testing that character first keeps lookups cheap on long header blocks.
  if (name.find(':') == std::string_view::npos) {
    return line.size() > name.size() && line[name.size()] == ':' &&
           text::equalsIgnoreCase(line.substr(0, name.size()), name);
  }
  return text::equalsIgnoreCase(nameOfLine(line), name);
}

void HeaderList::clear() {
  for (Bytes& line : m_lines) {
    // Huge lines and lines past the usual number are let go: the spares must not hold a
    // message's worth of memory.
    if (m_spareLines.size() == kMostSpareLines) break;
    if (line.capacity() > kSpareLineCapacity) continue;
    line.clear();
    m_spareLines.push_back(std::move(line));
  }
  m_lines.clear();
  m_names.clear();
}

void HeaderList::addLine(BytesView line) {
  if (m_spareLines.empty()) {
    m_lines.emplace_back(line);
  } else {
    m_lines.push_back(std::move(m_spareLines.back()));
    m_spareLines.pop_back();
    m_lines.back().assign(line);
  }
  indexLine(m_lines.size() - 1);
}

void HeaderList::indexLine(std::size_t index) {
  const BytesView line = m_lines[index];
  if (isContinuationLine(line)) return;  // only names that begin with a blank can match it
  const std::size_t colon = line.find(':');
  if (colon == BytesView::npos) return;  // a line without ":" has no name
  m_names.add(nameKey(line.substr(0, colon)), static_cast<std::uint32_t>(index));
}

void HeaderList::rebuildIndex() {
  m_names.clear();
  for (std::size_t i = 0; i < m_lines.size(); ++i) indexLine(i);
}

template <typename Found>
void HeaderList::findLines(std::string_view name, Found&& found) const {
  // Names are what precedes a line's first ":", so a name holding one matches no line.
  if (name.find(':') != std::string_view::npos) return;
  if (isContinuationLine(name)) {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
      if (lineHasName(m_lines[i], name) && found(i)) return;
    }
    return;
  }
  for (std::uint32_t line = m_names.first(nameKey(name)); line != FieldIndex::kNone;
       line = m_names.next(line)) {
    if (lineHasName(m_lines[line], name) && found(line)) return;
  }
}

std::size_t HeaderList::findName(std::string_view name) const {
  std::size_t first = m_lines.size();
  findLines(name, [&](std::size_t line) {
    first = line;
    return true;
  });
  return first;
}

int HeaderList::indexOfName(std::string_view name) const {
  const std::size_t found = findName(name);
  return found < m_lines.size() ? static_cast<int>(found) : -1;
}

std::size_t HeaderList::fieldEnd(std::size_t index) const {
  ++index;
  while (index < m_lines.size() && isContinuationLine(m_lines[index])) ++index;
  return index;
}

Bytes HeaderList::valueFromLine(std::size_t& index) const {
  if (index >= m_lines.size()) return {};
  FieldUnfolding unfolding(m_lines[index]);
  const std::size_t end = fieldEnd(index);
  for (std::size_t i = index + 1; i < end; ++i) unfolding.add(m_lines[i]);
  index = end;
  return unfolding.take();
}

Bytes HeaderList::value(std::string_view name) const {
  const int index = indexOfName(name);
  if (index < 0) return {};
  std::size_t position = static_cast<std::size_t>(index);
  return valueFromLine(position);
}

std::vector<Bytes> HeaderList::foldedField(std::string_view name, BytesView value) const {
  const Bytes field = Bytes(name) + ": " + Bytes(value);
  return splitFoldedLines(foldHeaderLine(field, m_foldLength));
}

void HeaderList::setValue(std::string_view name, BytesView value) {
  // The new lines are made before the old ones go: the name or the value may be a view of them.
  const std::vector<Bytes> lines = value.empty() ? std::vector<Bytes>{} : foldedField(name, value);
  const int found = indexOfName(name);
  if (found >= 0) {
    const auto first = m_lines.begin() + found;
    m_lines.erase(first, m_lines.begin() + static_cast<std::ptrdiff_t>(fieldEnd(found)));
  }
  const auto at = found >= 0 ? m_lines.begin() + found : m_lines.end();
  m_lines.insert(at, lines.begin(), lines.end());
  rebuildIndex();
}

void HeaderList::addValue(std::string_view name, BytesView value) {
  if (name.empty() || value.empty()) return;
  for (const Bytes& line : foldedField(name, value)) addLine(line);
}

std::vector<Bytes> HeaderList::extract(std::string_view name) const {
  std::vector<Bytes> values;
  findLines(name, [&](std::size_t line) {
    values.push_back(valueFromLine(line));
    return false;
  });
  return values;
}

HeaderQuoting HeaderList::quotingForField(std::string_view name) const {
  const bool content = text::equalsIgnoreCase(name, "Content-Type") ||
                       text::equalsIgnoreCase(name, "Content-Disposition");
  return content ? HeaderQuoting::Mime : m_quoting;
}

Bytes HeaderList::param(std::string_view name, std::string_view parameter) const {
  return headerParameter(value(name), parameter);
}

void HeaderList::setParam(std::string_view name, std::string_view parameter, BytesView value) {
  setValue(name,
           replaceHeaderParameter(this->value(name), parameter, value, quotingForField(name)).value);
}

Bytes HeaderList::allParams(std::string_view name) const {
  const Bytes fieldValue = value(name);
  const std::size_t semicolon = fieldValue.find(';');
  if (semicolon == Bytes::npos) return {};
  return Bytes(text::trim(BytesView(fieldValue).substr(semicolon + 1)));
}

void HeaderList::setAllParams(std::string_view name, BytesView parameters) {
  setValue(name, headerMainValue(value(name)) + "; " + Bytes(parameters));
}

std::vector<Bytes> HeaderList::toStdValues() const {
  std::vector<Bytes> result;
  for (std::size_t i = 0; i < m_lines.size();) {
    const Bytes name(nameOfLine(m_lines[i]));
    result.push_back(name + '=' + valueFromLine(i));
  }
  return result;
}

void HeaderList::addStdValues(const std::vector<Bytes>& nameValueLines) {
  for (const auto& line : nameValueLines) {
    const std::size_t equals = line.find('=');
    if (equals == Bytes::npos) continue;
    addValue(BytesView(line).substr(0, equals), BytesView(line).substr(equals + 1));
  }
}

}  // namespace lettora::mime
