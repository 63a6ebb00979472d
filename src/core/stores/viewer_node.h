// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "stores/eml_header.h"
#include "stores/store_kind.h"

namespace lettora::stores {

// The data of one row of a store window's message list.
struct ViewerNode {
  std::int32_t index = 0;     // ordinal of the entry in its store, from 0; "#" shows index + 1
  std::int64_t position = 0;  // mailbox message: 1-based line of its "From " line; else 0
  // Mailbox message: byte offset of its "From " line, so that re-reading it costs the size of
  // the message, not its position in the file; else 0.
  std::uint64_t offset = 0;
  StoreKind kind = StoreKind::OutlookExpress;
  EmlHeader header;
  std::string fileName;  // EML file: the file's path; mailbox message: the mailbox's path
  // A deleted message found again: its store no longer lists it, or marks it for removal.
  bool deleted = false;

  friend bool operator==(const ViewerNode&, const ViewerNode&) = default;
};

}  // namespace lettora::stores
