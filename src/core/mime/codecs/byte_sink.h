// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "text/bytes.h"

namespace lettora::mime {

// Where decoded or encoded bytes go. Codecs write whole decoded lines or blocks in one call,
// never byte by byte, so a sink may be a virtual call away.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(BytesView bytes) = 0;
};

// Appends to a buffer the caller owns (text parts are collected in memory).
class BufferSink final : public ByteSink {
 public:
  explicit BufferSink(Bytes& target) : m_target(target) {}
  void write(BytesView bytes) override { m_target.append(bytes); }

 private:
  Bytes& m_target;
};

// Keeps only the number of bytes written: decoding "into nothing", for example to count the
// attachments of a message while a store is listed, without writing any file.
class CountingSink final : public ByteSink {
 public:
  void write(BytesView bytes) override { m_count += bytes.size(); }
  // For a decoder that knows the size of its output without computing the bytes.
  void add(std::uint64_t count) { m_count += count; }
  std::uint64_t count() const { return m_count; }

 private:
  std::uint64_t m_count = 0;
};

}  // namespace lettora::mime
