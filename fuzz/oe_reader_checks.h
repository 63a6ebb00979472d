// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>

#include "stores/oe_reader.h"
#include "text/utf8.h"

namespace lettora::fuzz {

// Loads `bytes` into the reader as the file `name`; false when the reader refuses it.
inline bool loadInput(stores::OeReader& reader, BytesView bytes, const char* name) {
  try {
    reader.load(std::make_unique<stores::MemorySource>(Bytes(bytes), name), name);
  } catch (const Error&) {
    return false;
  }
  return true;
}

// Reads every entry of a loaded reader and aborts where a reader breaks its promises: entry
// texts are UTF-8, a header block is the start of its message's text, and no text is longer
// than the size its entry gives.
inline void checkEntries(const stores::OeReader& reader) {
  if (!text::isValidUtf8(reader.folderName())) std::abort();
  constexpr std::size_t kMaxEntries = 256;
  for (std::size_t i = 0; i < std::min(reader.messageCount(), kMaxEntries); ++i) {
    const stores::MessageInfo info = reader.msgInfo(i);
    for (const auto* field :
         {&info.id, &info.subject, &info.server, &info.senderName, &info.senderEmail,
          &info.received, &info.receiverName, &info.receiverEmail, &info.account})
      if (!text::isValidUtf8(*field)) std::abort();
    if (!info.hasText) continue;
    const Bytes header = reader.header(i);
    const Bytes message = reader.msg(i);
    if (message.compare(0, header.size(), header) != 0) std::abort();
    if (reader.fileType() == stores::OeFileType::Oe5 && message.size() > info.size) std::abort();
  }
}

}  // namespace lettora::fuzz
