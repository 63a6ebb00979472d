// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/header_block_view.h"

#include <algorithm>
#include <bit>

#include "mime/header_list.h"
#include "text/lines.h"

namespace lettora::mime {
namespace {

// Room for the fields of a usual header block without growing.
constexpr std::size_t kUsualFieldCount = 32;

}  // namespace

HeaderBlockView::HeaderBlockView(BytesView text) : m_text(text) {
  m_fields.reserve(kUsualFieldCount);
  // Whether continuation lines extend the last field; a line that is neither ends it.
  bool open = false;
  for (std::size_t at = 0; at < text.size();) {
    const text::LfLine line = text::lfLineAt(text, at);
    const BytesView content = line.in(text);
    if (content.empty()) break;
    if (HeaderList::isContinuationLine(content)) {
      if (open) m_fields.back().end = line.next;
    } else if (const std::size_t colon = content.find(':'); colon != BytesView::npos) {
      m_fields.push_back({HeaderList::nameKey(content.substr(0, colon)), line.begin, line.next});
      open = true;
    } else {
      open = false;
    }
    at = line.next;
  }
  // At most half full, so that probe sequences stay short.
  m_slots.assign(std::bit_ceil(std::max<std::size_t>(2 * m_fields.size(), 16)), 0);
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t i = 0; i < m_fields.size(); ++i) {
    std::size_t slot = m_fields[i].key & mask;
    while (m_slots[slot] != 0) slot = (slot + 1) & mask;
    m_slots[slot] = static_cast<std::uint32_t>(i + 1);
  }
}

Bytes HeaderBlockView::value(std::string_view name) const {
  const std::uint32_t key = HeaderList::nameKey(name);
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t slot = key & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
    const Field& field = m_fields[m_slots[slot] - 1];
    if (field.key != key) continue;
    const BytesView text = m_text.substr(field.begin, field.end - field.begin);
    text::LfLine line = text::lfLineAt(text, 0);
    if (!HeaderList::lineHasName(line.in(text), name)) continue;
    FieldUnfolding unfolding(line.in(text));
    while (line.next < text.size()) {
      line = text::lfLineAt(text, line.next);
      unfolding.add(line.in(text));
    }
    return unfolding.take();
  }
  return {};
}

}  // namespace lettora::mime
