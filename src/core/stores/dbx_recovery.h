// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "stores/byte_source.h"

namespace lettora::stores {

// The bytes one data block of a .dbx file takes, its 16-byte header included.
struct BlockExtent {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};

// A chain of data blocks that no index entry reaches: what is left of a deleted message until
// the folder is compacted.
struct LostChain {
  std::uint64_t start = 0;  // position of the first block
  std::uint64_t size = 0;   // text bytes of the blocks followed
  // The chain does not end where its last block says it does: it leads to a block that is not
  // sound, belongs to another chain, or was met before.
  bool cut = false;
};

// What is left of deleted messages: the chains of their data blocks, and the positions of the
// objects laid out like message records, among which their records may be.
struct LostMessages {
  std::vector<LostChain> chains;  // in file order
  std::vector<std::uint64_t> records;
};

// Finds the chains of data blocks after `dataStart` that none of the `listed` blocks (those
// the index reaches, in any order) belongs to, and whose first block begins with a header
// line. Every block names its own position in its first four bytes, which makes candidates
// cheap to find; a candidate is sound when its text fits its stated block size and the file,
// and it overlaps no listed block and no sound block before it. Each block belongs to one
// chain at most, so no chain is found twice and the work and memory are bounded by the size of
// the file. Records are found the same way: they name their own position too.
LostMessages findLostMessages(const ByteSource& file, std::uint64_t dataStart,
                              std::vector<BlockExtent> listed);

// Whether a header block (as headerBlockOf cuts it) holds only header lines and their folded
// continuations, one of them a field every message has some of (From, To, Subject, Date,
// ...): what tells the head of a message from a piece of text that merely begins with
// something like a field name, such as the rest of a header whose first block is gone.
bool isHeaderBlock(BytesView header);

}  // namespace lettora::stores
