// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbx_reader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>
#include <unordered_map>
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
constexpr const char* kHeaderBlocksInstead =
    " The entries show what the messages' header blocks say.";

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
  if (std::filesystem::exists(std::filesystem::symlink_status(exact, error))) return exact;
  // Stores copied from Windows keep the case the client gave them ("INBOX.IDX").
  const std::string wanted = exact.filename().string();
  const auto folder =
      mailbox.has_parent_path() ? mailbox.parent_path() : std::filesystem::path(".");
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (text::equalsIgnoreCase(it->path().filename().string(), wanted)) return it->path();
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
    text += chunk;
    if (text.find("\r\n\r\n", searchFrom) != Bytes::npos) break;
    if (chunk.size() < wanted) break;
  }
  return headerBlockOf(text);
}

void MbxReader::readMessages() {
  if (!m_loaded) return;
  const auto indexPath = indexFileFor(fileName());
  if (!indexPath) return readMessagesWithIndex(nullptr);
  // An index file that is there but cannot be read is reported; the messages are still listed
  // with what their header blocks say. Only a regular file is opened: opening a FIFO would
  // wait for a writer.
  std::unique_ptr<ByteSource> index;
  std::error_code error;
  std::string problem;
  if (!std::filesystem::is_regular_file(*indexPath, error)) {
    problem = "The index file \"" + indexPath->string() + "\" is not a regular file.";
  } else {
    try {
      index = std::make_unique<FileSource>(*indexPath);
    } catch (const FileError& e) {
      problem = e.what();
    }
  }
  readMessagesWithIndex(index.get());
  if (!problem.empty()) m_problems.push_back(problem + kHeaderBlocksInstead);
}

void MbxReader::readMessagesWithIndex(const ByteSource* index) {
  if (!m_loaded) return;
  m_messages.assign(m_found.size(), MessageInfo{});
  std::vector<bool> indexed(m_found.size(), false);
  std::vector<MessageInfo> strays;
  // Only an index read to its end tells which messages it no longer lists.
  const bool indexWhole = index && readIndex(*index, indexed, strays);
  placeUnmarkedMessages(strays, indexed);
  for (std::size_t i = 0; i < m_found.size(); ++i) {
    if (!indexed[i]) {
      m_messages[i] = infoFromHeaderBlock(i);
      m_messages[i].deleted = m_recoverDeleted && indexWhole;
    }
    m_messages[i].hasText = m_found[i].length != 0;
  }
}

// A record belongs to the message whose text begins where the record says, so that a message
// the walk could not find does not shift every later record onto the wrong message. Any
// failure ends the reading; messages without a record show what their header blocks say.
// False when the index could not be read to its end.
bool MbxReader::readIndex(const ByteSource& indexFile, std::vector<bool>& indexed,
                          std::vector<MessageInfo>& strays) {
  const ReadAheadSource index(indexFile);
  std::array<char, kIndexHeaderSize> header{};
  if (!index.readExact(0, header.data(), header.size()) || le32(header.data()) != kIndexSignature) {
    m_problems.push_back("The index file \"" + indexFile.name() +
                         "\" is not an Outlook Express 4 index." + kHeaderBlocksInstead);
    return false;
  }
  std::unordered_map<std::uint64_t, std::size_t> messageAt;
  for (std::size_t i = 0; i < m_found.size(); ++i) messageAt.emplace(m_found[i].start, i);

  // A sound index cannot hold more records than fit in it.
  const std::uint32_t announced = le32(header.data() + kIndexCountOffset);
  const std::size_t records =
      std::min<std::uint64_t>(announced, index.size() / kIndexRecordSize + 1);
  std::size_t read = 0;
  std::unordered_set<std::uint64_t> visited;
  std::uint64_t position = kIndexHeaderSize;
  for (; read < records && visited.insert(position).second; ++read) {
    std::array<char, kIndexRecordSize> record{};
    if (!index.readExact(position, record.data(), record.size())) break;
    MessageInfo info;
    info.address = position;
    info.flags = le32(record.data());
    info.id = std::to_string(le32(record.data() + 8));
    info.dataOffset = le32(record.data() + 20);
    info.size = le32(record.data() + 24);
    info.receivedDate = fileTimeToDateTime(le64(record.data() + 194));
    info.priority = le16(record.data() + 210);

    std::uint64_t stringPosition = position + kIndexRecordSize;
    bool whole = true;
    for (const auto field : kIndexStrings) {
      std::array<char, 4> length{};
      const bool lengthRead = index.readExact(stringPosition, length.data(), length.size());
      const std::uint64_t stringLength = lengthRead ? le32(length.data()) : 0;
      if (!lengthRead || !index.contains(stringPosition + 4, stringLength)) {
        whole = false;
        break;
      }
      if (field)
        info.*field = decodeLegacy(index.read(
            stringPosition + 4, std::min<std::uint64_t>(stringLength, kIndexStringBuffer)));
      stringPosition += 4 + stringLength;
    }
    if (!whole) break;
    const auto message = messageAt.find(info.dataOffset);
    if (message == messageAt.end() || indexed[message->second]) {
      strays.push_back(std::move(info));
    } else {
      indexed[message->second] = true;
      m_messages[message->second] = std::move(info);
    }
    position = std::uint64_t{le32(record.data() + 12)} + le32(record.data() + 16);
  }
  if (read < records && std::find(indexed.begin(), indexed.end(), false) != indexed.end())
    m_problems.push_back("The index file \"" + indexFile.name() + "\" is damaged after " +
                         std::to_string(read) + " of its " + std::to_string(announced) +
                         " records." + kHeaderBlocksInstead);
  return read == records;
}

// A record that names no message the walk found may name one whose header was destroyed: its
// text lies in the gap after the message before it. There it becomes the message it names,
// never reaching into the next one; the other records are reported and skipped.
void MbxReader::placeUnmarkedMessages(std::vector<MessageInfo>& records,
                                      std::vector<bool>& indexed) {
  std::size_t placed = 0;
  for (MessageInfo& record : records) {
    const auto next = std::lower_bound(
        m_found.begin(), m_found.end(), record.dataOffset,
        [](const Message& message, std::uint64_t start) { return message.start < start; });
    const std::uint64_t gapEnd =
        next == m_found.end() ? content().size() : next->start - kMessageHeaderSize;
    const bool afterPrevious =
        next == m_found.begin() ||
        std::prev(next)->start + std::prev(next)->length <= record.dataOffset;
    if (record.dataOffset < kMailboxHeaderSize + kMessageHeaderSize ||
        record.dataOffset >= gapEnd || !afterPrevious || record.size == 0)
      continue;
    Message message;
    message.id = static_cast<std::uint32_t>(std::stoul(record.id));
    message.start = record.dataOffset;
    message.length = std::min(record.size, gapEnd - record.dataOffset);
    record.size = message.length;
    const auto at = static_cast<std::size_t>(next - m_found.begin());
    m_found.insert(next, message);
    m_messages.insert(m_messages.begin() + static_cast<std::ptrdiff_t>(at), std::move(record));
    indexed.insert(indexed.begin() + static_cast<std::ptrdiff_t>(at), true);
    ++placed;
  }
  if (placed != 0)
    m_problems.push_back(text::countOf(placed, "message has", "messages have") +
                         " lost the header that marks it in the mailbox; listed where the index "
                         "file says it is.");
  if (const std::size_t skipped = records.size() - placed; skipped != 0)
    m_problems.push_back(text::countOf(skipped, "record of the index file names no message",
                                       "records of the index file name no message") +
                         " found in the mailbox; skipped.");
}

MessageInfo MbxReader::infoFromHeaderBlock(std::size_t index) const {
  const Message& message = m_found[index];
  MessageInfo info;
  // Header blocks are read again when needed rather than kept: a mailbox of many small
  // messages would otherwise be held in memory nearly whole.
  text::forEachLineAtAnyBreak(readRawHeader(message), [&](BytesView line) {
    if (text::startsWithIgnoreCase(line, "FROM:"))
      info.senderName = decodeLegacy(line.substr(5));
    else if (text::startsWithIgnoreCase(line, "SUBJECT:"))
      info.subject = decodeLegacy(line.substr(8));
    else if (text::startsWithIgnoreCase(line, "DATE:"))
      info.received = decodeLegacy(line.substr(5));
  });
  info.index = static_cast<std::uint32_t>(index);
  info.flags = message_flags::kRead;
  info.dataOffset = message.start;
  info.id = std::to_string(message.id);
  info.size = message.length;
  return info;
}

const MbxReader::Message& MbxReader::messageWithText(std::size_t index) const {
  if (!m_loaded || index >= m_found.size() || m_found[index].length == 0)
    throw OeReaderError(kNoTextFound);
  return m_found[index];
}

Bytes MbxReader::header(std::size_t index) const {
  return readRawHeader(messageWithText(index));
}

Bytes MbxReader::msg(std::size_t index) const {
  const Message& message = messageWithText(index);
  // Zero bytes inside the text are kept: cutting it at one would drop the rest without a
  // word. Zero bytes at its end are the free space of a message whose stored length is wrong.
  Bytes text = content().read(message.start, message.length);
  text.erase(text.find_last_not_of('\0') + 1);
  return text;
}

std::string MbxReader::folderName() const {
  return std::filesystem::path(fileName()).stem().string();
}

std::size_t MbxReader::messageCount() const {
  return m_loaded ? m_found.size() : 0;
}

}  // namespace lettora::stores
