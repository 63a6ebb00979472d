// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/field_index.h"

#include <utility>

namespace lettora::mime {
namespace {

// Room for the names and fields of a usual header block. An index cleared after a much larger
// block starts over at this size, so that it neither keeps that block's memory nor costs more
// to clear than a usual one.
constexpr std::size_t kUsualSlots = 64;
constexpr std::size_t kUsualFields = kUsualSlots / 2;
constexpr std::size_t kMostFieldsKept = 64 * kUsualFields;

}  // namespace

FieldIndex::FieldIndex() : m_slots(kUsualSlots) { m_next.reserve(kUsualFields); }

void FieldIndex::clear() {
  if (m_slots.size() > kUsualSlots || m_next.capacity() > kMostFieldsKept) {
    *this = FieldIndex();
    return;
  }
  m_slots.assign(m_slots.size(), Slot{});
  m_keys = 0;
  m_next.clear();
}

void FieldIndex::grow() {
  std::vector<Slot> old(2 * m_slots.size());
  std::swap(old, m_slots);
  for (const Slot& slot : old) {
    if (slot.first != kNone) m_slots[slotOf(slot.key)] = slot;
  }
}

}  // namespace lettora::mime
