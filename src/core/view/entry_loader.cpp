// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/entry_loader.h"

namespace lettora::view {

mime::Message& EntryLoader::loadMessage(BytesView text, mime::AttachmentContent content) {
  // The parts of the previous message, including any that writing it added, had their numbers.
  m_firstSerial += static_cast<int>(m_message.messageParts().size() + m_partsParsedElsewhere);
  m_partsParsedElsewhere = 0;
  m_message.setAttachmentContent(content);
  m_message.loadFromText(text, false);
  return m_message;
}

void EntryLoader::followMessagesParsedElsewhere(std::size_t earlierParts,
                                                std::size_t lastParts) {
  m_firstSerial +=
      static_cast<int>(m_message.messageParts().size() + m_partsParsedElsewhere + earlierParts);
  m_message.clear();
  m_partsParsedElsewhere = lastParts;
}

}  // namespace lettora::view
