// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <array>
#include <optional>
#include <vector>

#include "stores/byte_source.h"
#include "stores/little_endian.h"
#include "text/bytes.h"

namespace lettora::stores::dbx {

// What every Outlook Express 5/6 database shares, message databases and the folder list
// alike: a header naming the file's class, an index tree whose values are the positions of
// records, and records made of attributes.
inline constexpr std::uint32_t kSignature = 0xFE12ADCF;
inline constexpr std::size_t kHeaderSize = 0x24BC;
inline constexpr std::size_t kClassOffset = 0x04;
inline constexpr std::size_t kEntryCountOffset = 0xC4;
inline constexpr std::size_t kTreeRootOffset = 0xE4;

// The record positions an index tree holds, in tree order, each once. A sound file cannot
// hold more nodes than fit in it side by side, nor a tree deeper than a handful of levels, so
// a walk that goes beyond either, or comes back to a node, is going round damage and stops.
struct IndexTree {
  std::vector<std::uint64_t> records;
  std::size_t lostNodes = 0;  // nodes that could not be read: what they hold is not listed
  std::size_t repeated = 0;   // entries naming a record that is listed already
};
IndexTree readIndexTree(const ByteSource& content, std::uint64_t root);

// An attribute of a record. Identifiers with bit 0x80 carry their 24-bit value directly;
// the others point into the record's data area, and `data` holds it from there to the end of
// the record.
struct RecordAttribute {
  std::uint8_t id = 0;
  std::uint32_t value = 0;
  BytesView data;
};
inline constexpr std::uint8_t kDirectBit = 0x80;

inline constexpr std::size_t kRecordHeaderSize = 12;

// The bytes the record at `position` takes, its header included; nothing when its header
// cannot be read.
inline std::optional<std::uint64_t> recordSize(const ByteSource& content, std::uint64_t position) {
  std::array<char, kRecordHeaderSize> header{};
  if (!content.readExact(position, header.data(), header.size())) return std::nullopt;
  return kRecordHeaderSize + le16(header.data() + 4);
}

// Calls `visit(const RecordAttribute&)` for each attribute of the record at `position` whose
// value lies inside the record; false when the record's header cannot be read.
template <typename Visit>
bool forEachAttribute(const ByteSource& content, std::uint64_t position, Visit&& visit) {
  std::array<char, kRecordHeaderSize> header{};
  if (!content.readExact(position, header.data(), header.size())) return false;
  const Bytes body = content.read(position + kRecordHeaderSize, le16(header.data() + 4));
  const std::size_t count = static_cast<unsigned char>(header[10]);
  const std::size_t dataArea = count * 4;
  for (std::size_t i = 0; i < count && i * 4 + 4 <= body.size(); ++i) {
    RecordAttribute attribute;
    attribute.id = static_cast<std::uint8_t>(body[i * 4]);
    attribute.value = static_cast<std::uint32_t>(littleEndian<3>(body.data() + i * 4 + 1));
    if (!(attribute.id & kDirectBit)) {
      const std::size_t offset = dataArea + attribute.value;
      if (offset >= body.size()) continue;
      attribute.data = BytesView(body).substr(offset);
    }
    visit(attribute);
  }
  return true;
}

}  // namespace lettora::stores::dbx
