// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/dbx_recovery.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "stores/little_endian.h"
#include "stores/mbox_lines.h"
#include "text/strings.h"

namespace lettora::stores {
namespace {

constexpr std::size_t kBlockHeaderSize = 16;
constexpr std::size_t kRecordHeaderSize = 12;
// Outlook Express gives its message blocks room for 512 text bytes; a stated room far beyond
// that is damage, and would let one false candidate hide the blocks after it.
constexpr std::uint32_t kMaxBlockRoom = 0x10000;
constexpr std::size_t kScanChunk = 1 << 20;
// Enough of a block's text to hold a header line's field name.
constexpr std::size_t kFirstLinePeek = 1000;

struct Candidate {
  std::uint64_t position = 0;
  std::uint32_t length = 0;
  std::uint32_t next = 0;
};

// Whether the bytes from `header` on, at `position` of the file, are laid out like a message
// record: a 12-byte header with the body's length and a count of 4-byte attributes that fit
// in it.
bool looksLikeRecord(const char* header, std::uint64_t position, std::uint64_t fileSize) {
  const std::uint16_t bodyLength = le16(header + 4);
  const auto attributes = static_cast<unsigned char>(header[10]);
  return attributes != 0 && attributes * 4u <= bodyLength &&
         position + kRecordHeaderSize + bodyLength <= fileSize;
}

// The sound blocks after `dataStart` in file order, none overlapping another or a listed
// block, and the records among the other objects that name themselves. Positions are 32
// bits, so an object can only name itself in the first 4 GiB.
std::vector<Candidate> soundBlocks(const ByteSource& file, std::uint64_t dataStart,
                                   std::vector<BlockExtent>& listed,
                                   std::vector<std::uint64_t>& records) {
  std::sort(listed.begin(), listed.end(),
            [](const BlockExtent& a, const BlockExtent& b) { return a.begin < b.begin; });
  auto nextListed = listed.begin();
  std::vector<Candidate> blocks;
  std::uint64_t keptEnd = 0;
  std::uint64_t recordEnd = 0;  // records do not overlap either
  const std::uint64_t scanEnd = std::min<std::uint64_t>(
      file.size(), std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1);
  for (std::uint64_t chunkStart = dataStart; chunkStart < scanEnd; chunkStart += kScanChunk) {
    // Each chunk reaches one block header beyond its end, so that no header is cut in two.
    const Bytes chunk = file.read(chunkStart, kScanChunk + kBlockHeaderSize - 1);
    if (chunk.size() < kBlockHeaderSize) break;
    const std::size_t starts = std::min<std::uint64_t>(
        {kScanChunk, scanEnd - chunkStart, chunk.size() - kBlockHeaderSize + 1});
    for (std::size_t i = 0; i < starts; ++i) {
      // The positions of a run of 64 KiB share their upper two bytes: memchr finds where the
      // highest one stands, and only there is the whole number compared.
      const std::size_t runEnd =
          std::min<std::uint64_t>(starts, ((chunkStart + i) | 0xFFFF) + 1 - chunkStart);
      const auto* highest = static_cast<const char*>(std::memchr(
          chunk.data() + i + 3, static_cast<unsigned char>((chunkStart + i) >> 24), runEnd - i));
      if (highest == nullptr) {
        i = runEnd - 1;
        continue;
      }
      i = static_cast<std::size_t>(highest - 3 - chunk.data());
      const std::uint64_t position = chunkStart + i;
      const char* header = chunk.data() + i;
      if (le32(header) != position) continue;
      const std::uint32_t room = le32(header + 4);
      const std::uint32_t length = le32(header + 8);
      if (room == 0 || room > kMaxBlockRoom || length > room) {
        if (position >= recordEnd && looksLikeRecord(header, position, file.size())) {
          records.push_back(position);
          recordEnd = position + kRecordHeaderSize + le16(header + 4);
        }
        continue;
      }
      const std::uint64_t end = position + kBlockHeaderSize + length;
      if (end > file.size() || position < keptEnd) continue;
      while (nextListed != listed.end() && nextListed->end <= position) ++nextListed;
      if (nextListed != listed.end() && nextListed->begin < end) continue;
      blocks.push_back({position, length, le32(header + 12)});
      keptEnd = end;
    }
  }
  return blocks;
}

// Follows chains through the sound blocks, each block once.
class ChainWalk {
 public:
  ChainWalk(const ByteSource& file, std::vector<Candidate> blocks)
      : m_file(file),
        m_blocks(std::move(blocks)),
        m_visited(m_blocks.size(), false),
        m_hasPredecessor(m_blocks.size(), false) {
    for (std::size_t k = 0; k < m_blocks.size(); ++k)
      if (const auto next = find(m_blocks[k].next); next && *next != k)
        m_hasPredecessor[*next] = true;
  }

  // Chains begin where no block leads; where blocks lead in a circle, or a damaged block
  // leads into a chain, it begins at its first block in file order that starts a message.
  std::vector<LostChain> chains() {
    std::vector<LostChain> found;
    for (const bool secondRound : {false, true})
      for (std::size_t k = 0; k < m_blocks.size(); ++k)
        if (!m_visited[k] && (secondRound || !m_hasPredecessor[k]) && startsMessage(k))
          found.push_back(follow(k));
    std::sort(found.begin(), found.end(),
              [](const LostChain& a, const LostChain& b) { return a.start < b.start; });
    return found;
  }

 private:
  std::optional<std::size_t> find(std::uint64_t position) const {
    const auto it = std::lower_bound(
        m_blocks.begin(), m_blocks.end(), position,
        [](const Candidate& block, std::uint64_t wanted) { return block.position < wanted; });
    if (it == m_blocks.end() || it->position != position) return std::nullopt;
    return static_cast<std::size_t>(it - m_blocks.begin());
  }

  bool startsMessage(std::size_t k) const {
    const Candidate& block = m_blocks[k];
    const Bytes text = m_file.read(block.position + kBlockHeaderSize,
                                   std::min<std::size_t>(block.length, kFirstLinePeek));
    return isHeaderFieldLine(BytesView(text).substr(0, text.find_first_of("\r\n")));
  }

  LostChain follow(std::size_t k) {
    LostChain chain{m_blocks[k].position, 0, false};
    for (std::size_t current = k;;) {
      m_visited[current] = true;
      chain.size += m_blocks[current].length;
      if (m_blocks[current].next == 0) return chain;
      const auto next = find(m_blocks[current].next);
      if (!next || m_visited[*next]) {
        chain.cut = true;
        return chain;
      }
      current = *next;
    }
  }

  const ByteSource& m_file;
  std::vector<Candidate> m_blocks;
  std::vector<bool> m_visited;
  std::vector<bool> m_hasPredecessor;
};

}  // namespace

// Whether a header line names a field that every stored message has some of.
bool namesMessageField(BytesView line) {
  static constexpr std::string_view kFields[] = {
      "From:",       "Sender:",   "To:",          "Cc:",           "Subject:",     "Date:",
      "Message-ID:", "Received:", "Return-Path:", "MIME-Version:", "Content-Type:"};
  return std::any_of(std::begin(kFields), std::end(kFields), [&](std::string_view field) {
    return text::startsWithIgnoreCase(line, field);
  });
}

bool isHeaderBlock(BytesView header) {
  bool namesAField = false;
  for (std::size_t start = 0; start < header.size();) {
    const std::size_t end = std::min(header.find("\r\n", start), header.size());
    const BytesView line = header.substr(start, end - start);
    const bool continuation = start != 0 && !line.empty() && (line[0] == ' ' || line[0] == '\t');
    if (!continuation && !isHeaderFieldLine(line)) return false;
    namesAField = namesAField || namesMessageField(line);
    start = end + 2;
  }
  return namesAField;
}

LostMessages findLostMessages(const ByteSource& file, std::uint64_t dataStart,
                              std::vector<BlockExtent> listed) {
  LostMessages lost;
  lost.chains = ChainWalk(file, soundBlocks(file, dataStart, listed, lost.records)).chains();
  return lost;
}

}  // namespace lettora::stores
