// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "mime/message.h"
#include "stores/store.h"
#include "stores/viewer_node.h"
#include "text/bytes.h"

namespace lettora::view {

// How a store window reads its entries for the filter and for saving: the raw text through the
// store, parsed by the one message object the window reuses for every message. The object
// numbers the parts it creates over its whole life, so unnamed parts of different messages
// get different "Part%d" names.
class EntryLoader {
 public:
  explicit EntryLoader(const stores::Store& store) : m_store(store) {}

  const stores::Store& store() const { return m_store; }

  // The raw text of an entry, every line followed by CR LF. Throws lettora::Error.
  Bytes loadEntryText(const stores::ViewerNode& node) const { return m_store.loadEntryText(node); }
  // The message as the store keeps it (stores::Store::storedMessage). Throws lettora::Error.
  Bytes storedMessage(const stores::ViewerNode& node) const { return m_store.storedMessage(node); }
  // Parses a raw text, headers and body, into the reused message object.
  mime::Message& loadMessage(BytesView text, mime::AttachmentContent content);

  // Numbers parts from now on as if this object had parsed, after its last message, messages
  // that others parsed for it: `earlierParts` parts in all but the last, `lastParts` in the
  // last. The filter's threads parse with loaders of their own.
  void followMessagesParsedElsewhere(std::size_t earlierParts, std::size_t lastParts);

  // The serial number of the part at `position` of the message loaded last.
  int serialNumber(std::size_t position) const {
    return m_firstSerial + static_cast<int>(position);
  }

 private:
  const stores::Store& m_store;
  mime::Message m_message;
  int m_firstSerial = 0;
  std::size_t m_partsParsedElsewhere = 0;  // of the last message parsed by others
};

}  // namespace lettora::view
