// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/header_block_view.h"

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
      m_index.add(HeaderList::nameKey(content.substr(0, colon)),
                  static_cast<std::uint32_t>(m_fields.size()));
      m_fields.push_back({line.begin, line.next});
      open = true;
    } else {
      open = false;
    }
    at = line.next;
  }
}

Bytes HeaderBlockView::value(std::string_view name) const {
  // Names that differ can share a key; the index holds them in the order of the block.
  for (std::uint32_t index = m_index.first(HeaderList::nameKey(name));
       index != FieldIndex::kNone; index = m_index.next(index)) {
    const Field& field = m_fields[index];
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
