// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbx_reader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "stores/file_time.h"
#include "stores/little_endian.h"
#include "text/lines.h"
#include "text/strings.h"

namespace lettora::stores {

namespace {

constexpr std::uint32_t kMailboxSignature = 0x36464D4A;  // "JMF6"
constexpr std::uint32_t kIndexSignature = 0x39464D4A;    // "JMF9"
constexpr const char* kNotMailbox = "File is not an Outlook Express 4 Message Database.";

constexpr std::size_t kMailboxHeaderSize = 84;
constexpr std::size_t kMsgCountOffset = 8;
constexpr std::size_t kMessageHeaderSize = 16;
constexpr BytesView kMessageMarker("\x00\x7F\x00\x7F", 4);  // 0x7F007F00
constexpr std::size_t kRawHeaderChunk = 1024;
constexpr std::size_t kMarkerSearchChunk = 64 * 1024;

constexpr std::size_t kIndexHeaderSize = 80;
constexpr std::size_t kIndexCountOffset = 8;
constexpr std::size_t kIndexRecordSize = 212;
constexpr std::size_t kIndexStringBuffer = 255;  // bytes of a string that are used

// The strings after an index record's fixed part, in order; the fifth and sixth are not used.
constexpr std::string MessageInfo::*kIndexStrings[] = {&MessageInfo::subject,
                                                       &MessageInfo::receiverEmail,
                                                       &MessageInfo::senderEmail,
                                                       &MessageInfo::server,
                                                       nullptr,
                                                       nullptr,
                                                       &MessageInfo::account};

}  // namespace

MbxReader::MbxReader(const text::TextEncoding& legacyEncoding) : OeReader(legacyEncoding) {}

std::optional<std::filesystem::path> MbxReader::indexFileFor(const std::filesystem::path& mailbox) {
  std::error_code error;
  auto exact = mailbox;
  exact.replace_extension(".idx");
  if (std::filesystem::is_regular_file(exact, error)) return exact;
  // Stores copied from Windows keep the case the client gave them ("INBOX.IDX").
  const std::string wanted = exact.filename().string();
  const auto folder =
      mailbox.has_parent_path() ? mailbox.parent_path() : std::filesystem::path(".");
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (text::equalsIgnoreCase(it->path().filename().string(), wanted) &&
        it->is_regular_file(error))
      return it->path();
  }
  return std::nullopt;
}

void MbxReader::loadContent() {
  m_found.clear();
  std::array<char, kMailboxHeaderSize> header{};
  content().readRequired(0, header.data(), header.size());
  if (le32(header.data()) != kMailboxSignature) {
    m_loaded = false;
    throw OeReaderError(kNotMailbox);
  }
  const std::uint32_t msgCount = le32(header.data() + kMsgCountOffset);
  if (msgCount == 0) throw OeReaderError(kNoMessages);
  walkMessages();
  if (m_found.size() != msgCount)
    m_problems.push_back("The mailbox announces " + std::to_string(msgCount) + " messages; " +
                         std::to_string(m_found.size()) + " were found.");
}

bool MbxReader::hasMarkerAt(std::uint64_t position) const {
  std::array<char, kMessageMarker.size()> bytes{};
  return content().contains(position, kMessageHeaderSize) &&
         content().readExact(position, bytes.data(), bytes.size()) &&
         BytesView(bytes.data(), bytes.size()) == kMessageMarker;
}

std::optional<std::uint64_t> MbxReader::findMarker(std::uint64_t from) const {
  // Chunks overlap by the marker's length less one so that no marker is cut in two.
  constexpr std::size_t kOverlap = kMessageMarker.size() - 1;
  for (std::uint64_t position = from; position < content().size();
       position += kMarkerSearchChunk - kOverlap) {
    const Bytes chunk = content().read(position, kMarkerSearchChunk);
    if (const auto found = chunk.find(kMessageMarker); found != Bytes::npos)
      return position + found;
    if (chunk.size() < kMarkerSearchChunk) break;
  }
  return std::nullopt;
}

// Each header should sit where the previous one's total size points. Where no marker is
// there, the next header is the first marker after the previous message's text begins; a text
// never reaches past the next header or the end of the file.
void MbxReader::walkMessages() {
  std::uint64_t headerPosition = kMailboxHeaderSize;
  if (!hasMarkerAt(headerPosition)) {
    const auto found = findMarker(headerPosition);
    if (!found) return;
    headerPosition = *found;
  }
  while (true) {
    std::array<char, kMessageHeaderSize> header{};
    if (!content().readExact(headerPosition, header.data(), header.size())) return;
    Message message;
    message.id = le32(header.data() + 4);
    message.start = headerPosition + kMessageHeaderSize;
    const std::uint32_t totalSize = le32(header.data() + 8);

    std::optional<std::uint64_t> next;
    if (totalSize >= kMessageHeaderSize &&
        hasMarkerAt(message.start + totalSize - kMessageHeaderSize))
      next = message.start + totalSize - kMessageHeaderSize;
    else
      next = findMarker(message.start);
    const std::uint64_t end = next.value_or(content().size());
    message.length = std::min<std::uint64_t>(le32(header.data() + 12), end - message.start);
    message.rawHeader = readRawHeader(message);
    m_found.push_back(std::move(message));
    if (!next) return;
    headerPosition = *next;
  }
}

// The header block is read in chunks of 1024 bytes until it is complete, never past the text.
Bytes MbxReader::readRawHeader(const Message& message) const {
  Bytes text;
  for (std::uint64_t offset = 0; offset < message.length; offset += kRawHeaderChunk) {
    const std::uint64_t wanted = std::min<std::uint64_t>(kRawHeaderChunk, message.length - offset);
    const Bytes chunk = content().read(message.start + offset, wanted);
    const std::size_t searchFrom = text.size() < 3 ? 0 : text.size() - 3;
    const BytesView textPart = untilZero(chunk);
    text += textPart;
    if (text.find("\r\n\r\n", searchFrom) != Bytes::npos) break;
    if (textPart.size() < chunk.size() || chunk.size() < wanted) break;
  }
  return headerBlockOf(text);
}

void MbxReader::readMessages() {
  if (!m_loaded) return;
  const auto indexPath = indexFileFor(fileName());
  if (!indexPath) return readMessagesWithIndex(nullptr);
  std::unique_ptr<ByteSource> index;
  try {
    index = std::make_unique<FileSource>(*indexPath);
  } catch (const FileError&) {
    // An index file that is there but cannot be opened reads like an empty one: the entries
    // stay empty while the messages and their header blocks are still listed.
    index = std::make_unique<MemorySource>(Bytes(), indexPath->string());
  }
  readMessagesWithIndex(index.get());
}

void MbxReader::readMessagesWithIndex(const ByteSource* index) {
  if (!m_loaded) return;
  m_messages.assign(m_found.size(), MessageInfo{});
  if (index)
    readIndex(*index);
  else
    readHeaderBlocks();
  for (std::size_t i = 0; i < m_found.size(); ++i) m_messages[i].hasText = m_found[i].length != 0;
}

// Record i describes message i. Any failure ends the reading; later entries stay empty.
void MbxReader::readIndex(const ByteSource& indexFile) {
  const ReadAheadSource index(indexFile);
  std::array<char, kIndexHeaderSize> header{};
  if (!index.readExact(0, header.data(), header.size()) || le32(header.data()) != kIndexSignature)
    return;
  const std::size_t records =
      std::min<std::size_t>(le32(header.data() + kIndexCountOffset), m_found.size());
  std::unordered_set<std::uint64_t> visited;
  std::uint64_t position = kIndexHeaderSize;
  for (std::size_t i = 0; i < records && visited.insert(position).second; ++i) {
    std::array<char, kIndexRecordSize> record{};
    if (!index.readExact(position, record.data(), record.size())) return;
    MessageInfo& info = m_messages[i];
    info.address = position;
    info.flags = le32(record.data());
    info.id = std::to_string(le32(record.data() + 8));
    info.dataOffset = le32(record.data() + 20);
    info.size = le32(record.data() + 24);
    info.receivedDate = fileTimeToDateTime(le64(record.data() + 194));
    info.priority = le16(record.data() + 210);

    std::uint64_t stringPosition = position + kIndexRecordSize;
    for (const auto field : kIndexStrings) {
      std::array<char, 4> length{};
      if (!index.readExact(stringPosition, length.data(), length.size())) return;
      const std::uint64_t stringLength = le32(length.data());
      if (!index.contains(stringPosition + 4, stringLength)) return;
      if (field)
        info.*field = decodeLegacy(index.read(
            stringPosition + 4, std::min<std::uint64_t>(stringLength, kIndexStringBuffer)));
      stringPosition += 4 + stringLength;
    }
    position = std::uint64_t{le32(record.data() + 12)} + le32(record.data() + 16);
  }
}

void MbxReader::readHeaderBlocks() {
  for (std::size_t i = 0; i < m_found.size(); ++i) {
    const Message& message = m_found[i];
    MessageInfo& info = m_messages[i];
    text::forEachLineAtAnyBreak(message.rawHeader, [&](BytesView line) {
      if (text::startsWithIgnoreCase(line, "FROM:"))
        info.senderName = decodeLegacy(line.substr(5));
      else if (text::startsWithIgnoreCase(line, "SUBJECT:"))
        info.subject = decodeLegacy(line.substr(8));
      else if (text::startsWithIgnoreCase(line, "DATE:"))
        info.received = decodeLegacy(line.substr(5));
    });
    info.index = static_cast<std::uint32_t>(i);
    info.flags = message_flags::kRead;
    info.dataOffset = message.start;
    info.id = std::to_string(message.id);
    info.size = message.length;
  }
}

const MbxReader::Message& MbxReader::messageWithText(std::size_t index) const {
  if (!m_loaded || index >= m_found.size() || m_found[index].length == 0)
    throw OeReaderError(kNoTextFound);
  return m_found[index];
}

Bytes MbxReader::header(std::size_t index) const {
  return messageWithText(index).rawHeader;
}

Bytes MbxReader::msg(std::size_t index) const {
  const Message& message = messageWithText(index);
  return Bytes(untilZero(content().read(message.start, message.length)));
}

std::string MbxReader::folderName() const {
  return std::filesystem::path(fileName()).stem().string();
}

std::size_t MbxReader::messageCount() const {
  return m_loaded ? m_found.size() : 0;
}

}  // namespace lettora::stores
