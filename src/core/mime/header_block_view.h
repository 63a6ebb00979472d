// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "mime/field_index.h"
#include "text/bytes.h"

namespace lettora::mime {

// The fields of a header block read where they stand: one pass over the lines up to the empty
// line that ends the block notes where each field begins and ends, and a lookup unfolds the
// field from the text. Nothing is copied, so the text must outlive the view. What a listing
// needs, which reads a dozen fields of a block of fifty lines and never keeps the block.
// Lookups give what HeaderList::value gives for the same lines.
class HeaderBlockView {
 public:
  explicit HeaderBlockView(BytesView text);

  // The unfolded value of the first field named `name` (as written in mail: no ":" and no
  // leading blank), ignoring case; empty when there is none.
  Bytes value(std::string_view name) const;

 private:
  struct Field {
    std::size_t begin;  // the field's first line
    std::size_t end;    // past the line break of its last continuation line
  };

  BytesView m_text;
  std::vector<Field> m_fields;  // in the order of the block
  FieldIndex m_index;           // the fields by the keys of their names
};

}  // namespace lettora::mime
