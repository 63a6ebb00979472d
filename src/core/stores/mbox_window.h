// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "stores/byte_source.h"
#include "text/bytes.h"

namespace lettora::stores {

// The bytes of a mailbox as a scan sees them: a window that moves from the front of the data
// to its end and holds at least what the scan still needs.
class MboxWindow {
 public:
  virtual ~MboxWindow() = default;

  BytesView bytes() const { return m_bytes; }
  // The offset in the data of bytes()[0].
  std::uint64_t base() const { return m_base; }
  // Drops the bytes before `keep` (an offset into bytes()) and adds the ones that follow the
  // window; false when there are none, the window then being unchanged but for the drop.
  virtual bool advance(std::size_t keep) = 0;

 protected:
  BytesView m_bytes;
  std::uint64_t m_base = 0;
};

// Data held in memory as a whole: the window is all of it from the start.
class WholeMbox : public MboxWindow {
 public:
  explicit WholeMbox(BytesView data) { m_bytes = data; }
  bool advance(std::size_t) override { return false; }
};

// A file read in large pieces with copies, never mapped: a file that shrinks or is replaced
// while it is read only ends the data early. The window grows to hold a message longer than
// a piece, so memory follows the largest message, not the file.
class FileMboxWindow : public MboxWindow {
 public:
  static constexpr std::size_t kPieceSize = 1 << 20;

  explicit FileMboxWindow(const ByteSource& source, std::size_t pieceSize = kPieceSize)
      : m_source(source), m_pieceSize(pieceSize) {}
  bool advance(std::size_t keep) override;
  // Where the data ended: the file's size when it was read to its end.
  std::uint64_t end() const { return m_base + m_bytes.size(); }

 private:
  const ByteSource& m_source;
  std::size_t m_pieceSize;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_capacity = 0;
};

}  // namespace lettora::stores
