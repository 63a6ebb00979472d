// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stores/dbx_recovery.h"
#include "stores/oe_reader.h"

namespace lettora::stores {

// Reads an Outlook Express 5/6 message database (.dbx, one mail folder). The entries are the
// message records the file's message index tree holds, in tree order, each record once; the
// counts the file stores are only hints. A message's text is a chain of data blocks. Damaged
// positions never make the reader loop or repeat work: the tree walk stops at nodes already
// visited, and while listing every block counts for the first chain that reaches it only, so
// the work of opening a file is bounded by its size. Deleted messages whose blocks are still in
// the file can be listed after the others, marked as deleted.
class DbxReader : public OeReader {
 public:
  explicit DbxReader(const text::TextEncoding& legacyEncoding = text::encodingForCodePage(1252));

  // Throws OeReaderError "File does not contain any message." when the index lists none and
  // no deleted message is found either.
  void readMessages() override;
  std::string folderName() const override;
  // The number of messages found in the index tree, and once the entries are built, the
  // deleted ones found besides.
  std::size_t messageCount() const override;
  Bytes header(std::size_t index) const override;
  Bytes msg(std::size_t index) const override;

 protected:
  void loadContent() override;

 private:
  class BlockClaims;

  // Calls `visit(textPosition, textLength)` for each readable block of the chain at `start`
  // until it returns false, the chain ends, or `firstVisit(position)` says a block was seen.
  void forEachBlock(std::uint64_t start, const std::function<bool(std::uint64_t)>& firstVisit,
                    const std::function<bool(std::uint64_t, std::uint64_t)>& visit) const;
  // The attributes of the record at `position`; false when it cannot be read.
  bool readRecord(std::uint64_t position, MessageInfo& info) const;
  MessageInfo readMessageInfo(std::uint64_t position, BlockClaims& claims,
                              std::vector<BlockExtent>& blocks) const;
  void addDeletedMessages(std::vector<BlockExtent> listedBlocks);
  Bytes readText(const MessageInfo& info, bool headerOnly) const;

  Bytes m_folderName;                            // as stored, up to its first zero byte
  std::vector<std::uint64_t> m_recordPositions;  // one per message, in tree order
  bool m_indexed = false;                        // the last load walked the tree
};

}  // namespace lettora::stores
