// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace lettora::mime {

// The fields of a header block by the key of their name (HeaderList::nameKey): a hash table
// by linear probing with one slot per key, the fields of a key chained in the order they were
// added. Adding and finding cost one probe sequence however many fields share a key, so a
// hostile block of a million fields costs a million steps, not a million squared.
class FieldIndex {
 public:
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

  FieldIndex();

  void clear();
  // Adds field `field` (a number larger than every field added before) under `key`. Inline,
  // like the lookups: every field of every header block read is added.
  void add(std::uint32_t key, std::uint32_t field) {
    while (m_next.size() <= field) m_next.push_back(kNone);
    Slot* slot = &m_slots[slotOf(key)];
    if (slot->first != kNone) {
      m_next[slot->last] = field;
      slot->last = field;
      return;
    }
    if (2 * (m_keys + 1) > m_slots.size()) {
      grow();
      slot = &m_slots[slotOf(key)];
    }
    *slot = Slot{key, field, field};
    ++m_keys;
  }
  // The first field added under `key`, or kNone.
  std::uint32_t first(std::uint32_t key) const { return m_slots[slotOf(key)].first; }
  // The field added under the same key after `field`, or kNone.
  std::uint32_t next(std::uint32_t field) const { return m_next[field]; }

 private:
  struct Slot {
    std::uint32_t key = 0;
    std::uint32_t first = kNone;  // kNone in a free slot
    std::uint32_t last = kNone;
  };

  // The slot of `key`, or the free one where it would go.
  std::size_t slotOf(std::uint32_t key) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = key & mask;
    while (m_slots[slot].first != kNone && m_slots[slot].key != key) slot = (slot + 1) & mask;
    return slot;
  }
  void grow();

  std::vector<Slot> m_slots;  // a power of two, at most half of them used
  std::size_t m_keys = 0;
  std::vector<std::uint32_t> m_next;  // by field
};

}  // namespace lettora::mime
