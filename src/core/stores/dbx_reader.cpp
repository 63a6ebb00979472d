// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/dbx_reader.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "stores/dbx_index.h"
#include "stores/file_time.h"
#include "stores/little_endian.h"
#include "text/strings.h"

namespace lettora::stores {

namespace {

using dbx::kHeaderSize;

constexpr std::uint32_t kMessageDatabaseClass = 0x6F74FDC5;

// File header and the folder information that follows it.
constexpr std::size_t kFileInfoSize = 0x220;
constexpr std::size_t kFolderNameOffset = 261;
constexpr std::size_t kFolderNameSize = 263;

// Data block header.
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

// The blocks one chain has visited while its text is read. A chain that only moves forward in
// the file cannot come back to a block, so positions go into a hash set only after the chain
// has stepped back: the chains of a sound file cost no allocation per block.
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

// The blocks that chains have reached while listing, one bit per 16 bytes of the file: a
// block header takes 16 bytes, so no two sound blocks share a bit. In a sound file every
// block belongs to one chain; a chain that runs into a block already counted (its own or
// another's) ends there, so each block is read once however the chains are tangled.
class DbxReader::BlockClaims {
 public:
  explicit BlockClaims(std::uint64_t fileSize) : m_bits(fileSize / kBlockHeaderSize / 64 + 1) {}

  // False when the block at `position` was reached before.
  bool claim(std::uint64_t position) {
    const std::uint64_t bit = position / kBlockHeaderSize;
    if (bit / 64 >= m_bits.size()) return false;  // outside the file: nothing to read there
    std::uint64_t& word = m_bits[bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    if (word & mask) return false;
    word |= mask;
    return true;
  }

 private:
  std::vector<std::uint64_t> m_bits;
};

namespace {

// Keeps the records whose bytes no record before them has taken. Records of a sound file never
// overlap; in a damaged or hostile one, entries naming records inside others would each cost a
// record's worth of work and memory however small the file is. Returns how many were dropped.
std::size_t keepRecordsThatDoNotOverlap(const ByteSource& content,
                                        std::vector<std::uint64_t>& positions) {
  std::map<std::uint64_t, std::uint64_t> taken;  // start -> end of each record kept
  const auto overlaps = [&](std::uint64_t start, std::uint64_t end) {
    const auto next = taken.lower_bound(start);
    if (next != taken.end() && next->first < end) return true;
    return next != taken.begin() && std::prev(next)->second > start;
  };
  const std::size_t before = positions.size();
  std::erase_if(positions, [&](std::uint64_t position) {
    // A record whose header cannot be read is kept: its entry is listed as unreadable.
    const std::uint64_t end = position + dbx::recordSize(content, position).value_or(1);
    if (overlaps(position, end)) return true;
    taken.emplace(position, end);
    return false;
  });
  return before - positions.size();
}

}  // namespace

void DbxReader::loadContent() {
  m_folderName.clear();
  m_recordPositions.clear();
  m_indexed = false;
  std::array<char, kHeaderSize> header{};
  content().readRequired(0, header.data(), header.size());
  if (le32(header.data()) != dbx::kSignature ||
      le32(header.data() + dbx::kClassOffset) != kMessageDatabaseClass) {
    m_loaded = false;
    throw OeReaderError(kNotMessageDatabase);
  }
  // The header's count is what the file last announced; the tree says what it holds.
  const std::uint32_t announced = le32(header.data() + dbx::kEntryCountOffset);

  std::array<char, kFileInfoSize> fileInfo{};
  content().readRequired(kHeaderSize, fileInfo.data(), fileInfo.size());
  m_folderName = Bytes(untilZero(BytesView(fileInfo.data() + kFolderNameOffset, kFolderNameSize)));

  dbx::IndexTree tree = dbx::readIndexTree(content(), le32(header.data() + dbx::kTreeRootOffset));
  m_recordPositions = std::move(tree.records);
  const std::size_t overlapping = keepRecordsThatDoNotOverlap(content(), m_recordPositions);
  // A folder whose messages were all deleted may still hold them until it is compacted.
  if (m_recordPositions.empty() && !m_recoverDeleted) throw OeReaderError(kNoMessages);
  m_indexed = true;

  if (announced != m_recordPositions.size())
    m_problems.push_back("The database announces " +
                         text::countOf(announced, "message", "messages") + "; its index holds " +
                         std::to_string(m_recordPositions.size()) + ".");
  if (tree.lostNodes != 0)
    m_problems.push_back(text::countOf(tree.lostNodes, "part", "parts") +
                         " of the index could not be read; the messages listed there are "
                         "missing.");
  if (tree.repeated != 0)
    m_problems.push_back(text::countOf(tree.repeated, "index entry names", "index entries name") +
                         " a message listed already; skipped.");
  if (overlapping != 0)
    m_problems.push_back(
        text::countOf(overlapping, "index entry names a record", "index entries name records") +
        " inside another message's record; skipped.");
}

void DbxReader::readMessages() {
  if (!m_loaded || !m_indexed) return;
  m_messages.clear();
  m_messages.reserve(m_recordPositions.size());
  BlockClaims claims(content().size());
  std::vector<BlockExtent> listedBlocks;
  for (const std::uint64_t position : m_recordPositions)
    m_messages.push_back(readMessageInfo(position, claims, listedBlocks));
  if (m_recoverDeleted) addDeletedMessages(std::move(listedBlocks));
  if (m_messages.empty()) throw OeReaderError(kNoMessages);
}

// A chain is a message when it begins with a whole header block; one that breaks off is listed with
// what it holds, and said to be incomplete.
void DbxReader::addDeletedMessages(std::vector<BlockExtent> listedBlocks) {
  const LostMessages lost =
      findLostMessages(content(), kHeaderSize + kFileInfoSize, std::move(listedBlocks));
  // A deleted message's record often stays too: the first one naming a chain tells its flags,
  // date, sender and subject as the index did.
  std::unordered_map<std::uint64_t, MessageInfo> records;
  for (const LostChain& chain : lost.chains) records.emplace(chain.start, MessageInfo{});
  const std::unordered_set<std::uint64_t> listed(m_recordPositions.begin(),
                                                 m_recordPositions.end());
  for (const std::uint64_t position : lost.records) {
    MessageInfo record;
    if (listed.contains(position) || !readRecord(position, record)) continue;
    const auto chain = records.find(record.dataOffset);
    if (chain != records.end() && chain->second.address == 0) chain->second = std::move(record);
  }
  for (const LostChain& chain : lost.chains) {
    MessageInfo info = records[chain.start];
    if (info.address == 0) {
      info.address = chain.start;
      // Nothing tells whether it had been read; it is not new mail.
      info.flags = message_flags::kRead;
    }
    info.dataOffset = chain.start;
    info.size = chain.size;
    info.hasText = true;
    info.deleted = true;
    if (!isHeaderBlock(readText(info, true))) continue;
    m_messages.push_back(std::move(info));
    if (chain.cut)
      m_problems.push_back("Entry " + std::to_string(m_messages.size()) +
                           ", a deleted message, may be incomplete: its data blocks break off "
                           "after " +
                           text::countOf(chain.size, "byte", "bytes") + ".");
  }
}

bool DbxReader::readRecord(std::uint64_t position, MessageInfo& info) const {
  info.address = position;
  return dbx::forEachAttribute(content(), position, [&](const dbx::RecordAttribute& attribute) {
    if (attribute.id & dbx::kDirectBit) {
      assignNumber(info, attribute.id, attribute.value);
    } else if (attribute.id == kReceivedDate) {
      if (attribute.data.size() >= 8)
        info.receivedDate = fileTimeToDateTime(le64(attribute.data.data()));
    } else if (std::string MessageInfo::*field = stringField(attribute.id)) {
      info.*field = decodeLegacy(attribute.data);
    } else if (attribute.data.size() >= 4) {
      assignNumber(info, attribute.id, le32(attribute.data.data()));
    }
  });
}

MessageInfo DbxReader::readMessageInfo(std::uint64_t position, BlockClaims& claims,
                                       std::vector<BlockExtent>& blocks) const {
  MessageInfo info;
  if (!readRecord(position, info)) return info;

  if (info.dataOffset != 0) {
    // The text is later read up to this size, so a chain cut here is read only this far.
    forEachBlock(
        info.dataOffset, [&](std::uint64_t block) { return claims.claim(block); },
        [&](std::uint64_t textPosition, std::uint64_t length) {
          info.size += length;
          if (m_recoverDeleted)
            blocks.push_back({textPosition - kBlockHeaderSize, textPosition + length});
          return true;
        });
  }
  info.hasText = info.size != 0;
  return info;
}

void DbxReader::forEachBlock(std::uint64_t start,
                             const std::function<bool(std::uint64_t)>& firstVisit,
                             const std::function<bool(std::uint64_t, std::uint64_t)>& visit) const {
  for (std::uint64_t position = start; position != 0 && firstVisit(position);) {
    std::array<char, kBlockHeaderSize> block{};
    if (!content().readExact(position, block.data(), block.size())) return;
    const std::uint64_t length = le32(block.data() + 8);
    if (!content().contains(position + kBlockHeaderSize, length)) return;
    if (!visit(position + kBlockHeaderSize, length)) return;
    position = le32(block.data() + 12);
  }
}

Bytes DbxReader::readText(const MessageInfo& info, bool headerOnly) const {
  if (!info.hasText) throw OeReaderError(kNoTextFound);
  Bytes text;
  std::uint64_t remaining = info.size;
  VisitedBlocks visited;
  // Zero bytes are kept: they are damage or binary content, and cutting the text at them would
  // drop everything after them without a word.
  forEachBlock(
      info.dataOffset, [&](std::uint64_t block) { return visited.insert(block); },
      [&](std::uint64_t textPosition, std::uint64_t length) {
        const Bytes bytes = content().read(textPosition, std::min(length, remaining));
        remaining -= bytes.size();
        const std::size_t searchFrom = text.size() < 3 ? 0 : text.size() - 3;
        text += bytes;
        if (headerOnly && text.find("\r\n\r\n", searchFrom) != Bytes::npos) return false;
        return remaining != 0 && bytes.size() == length;
      });
  return headerOnly ? headerBlockOf(text) : text;
}

Bytes DbxReader::header(std::size_t index) const {
  return readText(msgInfo(index), true);
}

Bytes DbxReader::msg(std::size_t index) const {
  return readText(msgInfo(index), false);
}

std::string DbxReader::folderName() const {
  return decodeLegacy(m_folderName);
}

std::size_t DbxReader::messageCount() const {
  if (!m_loaded) return 0;
  return std::max(m_recordPositions.size(), m_messages.size());
}

}  // namespace lettora::stores
