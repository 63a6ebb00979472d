// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "stores/oe_reader.h"

namespace lettora::stores {

// Reads an Outlook Express 5/6 message database (.dbx, one mail folder). The entries are the
// message records reachable through the file's message index tree, in tree order; a message's
// text is a chain of data blocks. Damaged positions never make the reader loop: the tree walk
// and every block chain stop where they come back to a place already visited.
class DbxReader : public OeReader {
 public:
  explicit DbxReader(const text::TextEncoding& legacyEncoding = text::encodingForCodePage(1252));

  void readMessages() override;
  std::string folderName() const override;
  // The number of messages the file header announces (bounded by what the file can hold).
  std::size_t messageCount() const override;
  Bytes header(std::size_t index) const override;
  Bytes msg(std::size_t index) const override;

 protected:
  void loadContent() override;

 private:
  // Calls `visit(textPosition, textLength)` for each readable block of the chain at `start`
  // until it returns false, the chain ends, or it comes back to a block already seen.
  void forEachBlock(std::uint64_t start,
                    const std::function<bool(std::uint64_t, std::uint64_t)>& visit) const;
  void readTree(std::uint64_t position, std::uint64_t base, int depth,
                std::unordered_set<std::uint64_t>& visited);
  MessageInfo readMessageInfo(std::uint64_t position) const;
  Bytes readText(std::size_t index, bool headerOnly) const;

  Bytes m_folderName;                            // as stored, up to its first zero byte
  std::vector<std::uint64_t> m_recordPositions;  // one slot per message, 0 where none
};

}  // namespace lettora::stores
