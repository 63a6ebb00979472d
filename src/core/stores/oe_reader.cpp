// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/oe_reader.h"

#include <array>

#include "stores/little_endian.h"

namespace lettora::stores {

namespace {

// Holds what the Outlook Express readers share: a store is opened, its first four bytes give the
// type, and loadContent of the derived class then checks it. Source, read-ahead wrapper, entries
// and problem lines are dropped together before each load, so a failed one leaves none of the
// earlier store's behind.
constexpr std::uint32_t kOe4Signature = 0x36464D4A;  // "JMF6"
constexpr std::uint32_t kOe5Signature = 0xFE12ADCF;

}  // namespace

BytesView untilZero(BytesView bytes) {
  return bytes.substr(0, bytes.find('\0'));
}

Bytes headerBlockOf(BytesView text) {
  const auto blankLine = text.find("\r\n\r\n");
  if (blankLine == BytesView::npos) return {};
  // The + 1 keeps only the CR: in "A: 1\r\n\r\nx" the match is at 4, and the five bytes "A: 1\r"
  // are returned.
  return Bytes(text.substr(0, blankLine + 1));
}

OeReader::OeReader(const text::TextEncoding& legacyEncoding) : m_legacyEncoding(&legacyEncoding) {}

OeFileType OeReader::classify(const ByteSource& source) {
  std::array<char, 4> signature{};
  source.readRequired(0, signature.data(), signature.size());
  switch (le32(signature.data())) {
    case kOe4Signature:
      return OeFileType::Oe4;
    case kOe5Signature:
      return OeFileType::Oe5;
    default:
      return OeFileType::Unknown;
  }
}

OeFileType OeReader::probe(const std::filesystem::path& path) {
  return classify(FileSource(path));
}

void OeReader::loadFromFile(const std::filesystem::path& path) {
  // Resetting before the FileSource is built drops the old store even when opening the new file
  // throws.
  reset(path.string());
  load(std::make_unique<FileSource>(path), path.string());
}

void OeReader::load(std::unique_ptr<ByteSource> content, std::string fileName) {
  reset(std::move(fileName));
  m_content = std::move(content);
  m_readAhead = std::make_unique<ReadAheadSource>(*m_content);
  m_fileType = classify(*m_content);
  // Set before loadContent, which may turn it off again; a throw from classify leaves it false.
  m_loaded = true;
  loadContent();
}

void OeReader::reset(std::string fileName) {
  m_loaded = false;
  m_fileName = std::move(fileName);
  m_readAhead.reset();
  m_content.reset();
  m_fileType = OeFileType::Unknown;
  m_messages.clear();
  m_problems.clear();
}

const MessageInfo& OeReader::msgInfo(std::size_t index) const {
  static const MessageInfo kNone;
  return index < m_messages.size() ? m_messages[index] : kNone;
}

std::string OeReader::decodeLegacy(BytesView bytes) const {
  return m_legacyEncoding->decode(untilZero(bytes));
}

}  // namespace lettora::stores
