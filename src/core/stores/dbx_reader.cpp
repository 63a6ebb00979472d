// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/dbx_reader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "stores/file_time.h"
#include "stores/little_endian.h"

namespace lettora::stores {

namespace {

constexpr std::uint32_t kSignature = 0xFE12ADCF;
constexpr std::uint32_t kMessageDatabaseClass = 0x6F74FDC5;

// File header and the folder information that follows it.
constexpr std::size_t kHeaderSize = 0x24BC;
constexpr std::size_t kClassOffset = 0x04;
constexpr std::size_t kEntryCountOffset = 0xC4;
constexpr std::size_t kTreeRootOffset = 0xE4;
constexpr std::size_t kFileInfoSize = 0x220;
constexpr std::size_t kFolderNameOffset = 261;
constexpr std::size_t kFolderNameSize = 263;

// Index tree node.
constexpr std::size_t kNodeSize = 0x27C;
constexpr std::size_t kNodeFirstChild = 0x08;
constexpr std::size_t kNodeEntryCount = 0x11;
constexpr std::size_t kNodeFirstChildValues = 0x14;
constexpr std::size_t kNodeEntries = 0x18;
constexpr std::size_t kNodeEntrySize = 12;
constexpr std::size_t kMaxNodeEntries = 51;
// A sound tree of 51-way nodes is a handful of levels deep; anything deeper is damage.
constexpr int kMaxTreeDepth = 64;
// Every message takes at least a 12-byte tree entry, so a file cannot hold more than this.
constexpr std::uint64_t kMinBytesPerMessage = kNodeEntrySize;

// Message record and data block headers.
constexpr std::size_t kRecordHeaderSize = 12;
constexpr std::size_t kBlockHeaderSize = 16;

constexpr const char* kNotMessageDatabase = "File is not an Outlook Express 5/6 Message Database.";

enum Attribute : std::uint8_t {
  kFlags = 0x01,
  kDataOffset = 0x04,
  kId = 0x07,
  kSubject = 0x08,
  kServer = 0x0C,
  kSenderName = 0x0D,
  kSenderEmail = 0x0E,
  kPriority = 0x10,
  kReceivedDate = 0x12,
  kReceiverName = 0x13,
  kReceiverEmail = 0x14,
  kAccount = 0x1A,
  kDirectIndex = 0x80,
  kDirectFlags = 0x81,
  kDirectDataOffset = 0x84,
  kDirectPriority = 0x90,
};
constexpr std::uint8_t kDirectBit = 0x80;

// The numbers a record may store directly or in its data area.
void assignNumber(MessageInfo& info, std::uint8_t id, std::uint32_t value) {
  switch (id) {
    case kDirectIndex:
      info.index = value;
      break;
    case kFlags:
    case kDirectFlags:
      info.flags = value;
      break;
    case kDataOffset:
    case kDirectDataOffset:
      info.dataOffset = value;
      break;
    case kPriority:
    case kDirectPriority:
      info.priority = value;
      break;
    default:
      break;
  }
}

// The field of a string attribute; nullptr for other identifiers.
std::string MessageInfo::*stringField(std::uint8_t id) {
  static constexpr std::pair<std::uint8_t, std::string MessageInfo::*> kStrings[] = {
      {kId, &MessageInfo::id},
      {kSubject, &MessageInfo::subject},
      {kServer, &MessageInfo::server},
      {kSenderName, &MessageInfo::senderName},
      {kSenderEmail, &MessageInfo::senderEmail},
      {kReceiverName, &MessageInfo::receiverName},
      {kReceiverEmail, &MessageInfo::receiverEmail},
      {kAccount, &MessageInfo::account}};
  for (const auto& [stringId, field] : kStrings)
    if (stringId == id) return field;
  return nullptr;
}

// The blocks one chain has visited. A chain that only moves forward in the file cannot come
// back to a block, so positions go into a hash set only after the chain has stepped back: the
// chains of a sound file, walked once per message while listing, cost no allocation per block.
class VisitedBlocks {
 public:
  // False when `position` was visited before.
  bool insert(std::uint64_t position) {
    if (m_elsewhere.empty() && (m_forward.empty() || position > m_forward.back())) {
      m_forward.push_back(position);
      return true;
    }
    if (std::binary_search(m_forward.begin(), m_forward.end(), position)) return false;
    return m_elsewhere.insert(position).second;
  }

 private:
  std::vector<std::uint64_t> m_forward;  // ascending: the chain up to its first step back
  std::unordered_set<std::uint64_t> m_elsewhere;
};

}  // namespace

DbxReader::DbxReader(const text::TextEncoding& legacyEncoding) : OeReader(legacyEncoding) {}

void DbxReader::loadContent() {
  m_folderName.clear();
  m_recordPositions.clear();
  std::array<char, kHeaderSize> header{};
  content().readRequired(0, header.data(), header.size());
  if (le32(header.data()) != kSignature ||
      le32(header.data() + kClassOffset) != kMessageDatabaseClass) {
    m_loaded = false;
    throw OeReaderError(kNotMessageDatabase);
  }
  const std::uint32_t entryCount = le32(header.data() + kEntryCountOffset);
  if (entryCount == 0) throw OeReaderError(kNoMessages);

  std::array<char, kFileInfoSize> fileInfo{};
  content().readRequired(kHeaderSize, fileInfo.data(), fileInfo.size());
  m_folderName = Bytes(untilZero(BytesView(fileInfo.data() + kFolderNameOffset, kFolderNameSize)));

  m_recordPositions.assign(
      std::min<std::uint64_t>(entryCount, content().size() / kMinBytesPerMessage), 0);
  std::unordered_set<std::uint64_t> visited;
  readTree(le32(header.data() + kTreeRootOffset), 0, 0, visited);
}

// Each entry's value goes to the slot after the values counted so far, where the counts of
// children come from the stored subtree sizes rather than from what the visit found: so a
// value of 0 or a damaged subtree leaves its slots empty and later values keep their places.
void DbxReader::readTree(std::uint64_t position, std::uint64_t base, int depth,
                         std::unordered_set<std::uint64_t>& visited) {
  if (position == 0 || depth > kMaxTreeDepth || !visited.insert(position).second) return;
  std::array<char, kNodeSize> node{};
  if (!content().readExact(position, node.data(), node.size())) return;

  std::uint64_t count = 0;
  if (const std::uint32_t child = le32(node.data() + kNodeFirstChild); child != 0) {
    readTree(child, base, depth + 1, visited);
    count += le32(node.data() + kNodeFirstChildValues);
  }
  const std::size_t entries =
      std::min<std::size_t>(static_cast<unsigned char>(node[kNodeEntryCount]), kMaxNodeEntries);
  for (std::size_t i = 0; i < entries; ++i) {
    const char* entry = node.data() + kNodeEntries + i * kNodeEntrySize;
    if (const std::uint32_t value = le32(entry); value != 0) {
      ++count;
      if (base + count - 1 < m_recordPositions.size()) m_recordPositions[base + count - 1] = value;
    }
    if (const std::uint32_t child = le32(entry + 4); child != 0) {
      readTree(child, base + count, depth + 1, visited);
      count += le32(entry + 8);
    }
  }
}

void DbxReader::readMessages() {
  if (!m_loaded) return;
  m_messages.clear();
  m_messages.reserve(m_recordPositions.size());
  for (const std::uint64_t position : m_recordPositions)
    m_messages.push_back(readMessageInfo(position));
}

MessageInfo DbxReader::readMessageInfo(std::uint64_t position) const {
  MessageInfo info;
  info.address = position;
  if (position == 0) return info;
  std::array<char, kRecordHeaderSize> recordHeader{};
  if (!content().readExact(position, recordHeader.data(), recordHeader.size())) return info;
  const Bytes body = content().read(position + kRecordHeaderSize, le16(recordHeader.data() + 4));
  const std::size_t attributeCount = static_cast<unsigned char>(recordHeader[10]);
  const std::size_t dataArea = attributeCount * 4;

  for (std::size_t i = 0; i < attributeCount && i * 4 + 4 <= body.size(); ++i) {
    const auto id = static_cast<std::uint8_t>(body[i * 4]);
    const auto value = static_cast<std::uint32_t>(littleEndian<3>(body.data() + i * 4 + 1));
    if (id & kDirectBit) {
      assignNumber(info, id, value);
      continue;
    }
    const std::size_t offset = dataArea + value;
    if (offset >= body.size()) continue;
    const BytesView data = BytesView(body).substr(offset);
    if (id == kReceivedDate) {
      if (data.size() >= 8) info.receivedDate = fileTimeToDateTime(le64(data.data()));
    } else if (std::string MessageInfo::*field = stringField(id)) {
      info.*field = decodeLegacy(data);
    } else if (data.size() >= 4) {
      assignNumber(info, id, le32(data.data()));
    }
  }

  if (info.dataOffset != 0) {
    forEachBlock(info.dataOffset, [&](std::uint64_t, std::uint64_t length) {
      info.size += length;
      return true;
    });
  }
  info.hasText = info.size != 0;
  return info;
}

void DbxReader::forEachBlock(std::uint64_t start,
                             const std::function<bool(std::uint64_t, std::uint64_t)>& visit) const {
  VisitedBlocks visited;
  for (std::uint64_t position = start; position != 0 && visited.insert(position);) {
    std::array<char, kBlockHeaderSize> block{};
    if (!content().readExact(position, block.data(), block.size())) return;
    const std::uint64_t length = le32(block.data() + 8);
    if (!content().contains(position + kBlockHeaderSize, length)) return;
    if (!visit(position + kBlockHeaderSize, length)) return;
    position = le32(block.data() + 12);
  }
}

Bytes DbxReader::readText(std::size_t index, bool headerOnly) const {
  const MessageInfo info = msgInfo(index);
  if (!info.hasText) throw OeReaderError(kNoTextFound);
  Bytes text;
  std::uint64_t remaining = info.size;
  forEachBlock(info.dataOffset, [&](std::uint64_t textPosition, std::uint64_t length) {
    const Bytes bytes = content().read(textPosition, std::min(length, remaining));
    remaining -= bytes.size();
    const std::size_t searchFrom = text.size() < 3 ? 0 : text.size() - 3;
    text += untilZero(bytes);
    if (headerOnly && text.find("\r\n\r\n", searchFrom) != Bytes::npos) return false;
    return remaining != 0;
  });
  return headerOnly ? headerBlockOf(text) : text;
}

Bytes DbxReader::header(std::size_t index) const {
  return readText(index, true);
}

Bytes DbxReader::msg(std::size_t index) const {
  return readText(index, false);
}

std::string DbxReader::folderName() const {
  return decodeLegacy(m_folderName);
}

std::size_t DbxReader::messageCount() const {
  return m_loaded ? m_recordPositions.size() : 0;
}

}  // namespace lettora::stores
