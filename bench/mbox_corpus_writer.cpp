// SPDX-License-Identifier: GPL-3.0-or-later
#include "mbox_corpus_writer.h"

#include <stdexcept>
#include <vector>

#include "fixtures/mbox_writer.h"

namespace lettora::bench {
namespace {

// Thunderbird writes a body line that begins "From " as ">From ", so that no reader can take
// it for the start of a message.
Bytes escapeFromLines(BytesView text) {
  Bytes escaped;
  escaped.reserve(text.size() + 64);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::size_t next = end == BytesView::npos ? text.size() : end + 1;
    const BytesView line = text.substr(at, next - at);
    if (line.starts_with("From ")) escaped += '>';
    escaped += line;
    at = next;
  }
  return escaped;
}

}  // namespace

std::uint64_t textHash(BytesView text) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

MboxCorpusWriter::MboxCorpusWriter(const std::filesystem::path& path)
    : m_path(path), m_out(path, std::ios::binary | std::ios::trunc) {
  if (!m_out) throw std::runtime_error("cannot create " + path.string());
}

void MboxCorpusWriter::append(BytesView text, std::uint32_t status, std::string_view subject) {
  fixtures::MboxFile file =
      fixtures::writeMbox({fixtures::thunderbirdMessage(escapeFromLines(text), status)});
  m_out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
  Written written{std::move(file.bytes), m_bytes, std::string(subject)};
  m_bytes += written.bytes.size();
  ++m_messages;
  if (m_messages == 1) m_first = written;
  if (m_messages == 2) m_secondFromLength = written.bytes.find('\n');
  m_last = std::move(written);
}

void MboxCorpusWriter::close() {
  m_out.close();
  if (!m_out) throw std::runtime_error("cannot write " + m_path.string());
}

WrittenMessage MboxCorpusWriter::first() const {
  return recordOf(m_first, m_messages > 1 ? m_secondFromLength : 0);
}

WrittenMessage MboxCorpusWriter::last() const {
  return recordOf(m_last, 0);
}

WrittenMessage MboxCorpusWriter::recordOf(const Written& message, std::size_t nextFromLength) {
  WrittenMessage record;
  record.offset = message.offset;
  record.bytes = message.bytes.size();
  record.subject = message.subject;
  record.size = static_cast<std::int64_t>(nextFromLength);
  // A line ends at LF, a CR before the LF is not part of it.
  std::vector<BytesView> lines;
  const BytesView written = message.bytes;
  for (std::size_t at = 0; at < written.size();) {
    const std::size_t end = written.find('\n', at);
    BytesView line = written.substr(at, end == BytesView::npos ? BytesView::npos : end - at);
    at = end == BytesView::npos ? written.size() : end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    record.size += static_cast<std::int64_t>(line.size());
    lines.push_back(line);
  }
  // Re-reading stops once the lines reach the Size; only the next "From " line, which the
  // re-reading drops again, lets it take the empty lines at the end.
  if (nextFromLength == 0)
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
  Bytes text;
  for (const BytesView line : lines) {
    text += line;
    text += "\r\n";
  }
  record.textLength = text.size();
  record.textHash = textHash(text);
  return record;
}

}  // namespace lettora::bench
