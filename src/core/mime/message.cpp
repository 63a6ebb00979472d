// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/message.h"

namespace lettora::mime {

// Brings a message back to its empty state and tells whether its body is blank. The constructor
// and every load go through the same clear(), so nothing read from an earlier mail shows in the
// next. The attachment content mode and memory limits are not reset and carry over between loads.
Message::Message() { clear(); }

void Message::clear() {
  clearHeader();
  clearBody();
}

void Message::clearHeader() {
  m_headers.clear();
  std::string().swap(m_subject);  // released: one huge subject must not stay held
  m_fromList.clear();
  m_recipients.clear();
  m_ccList.clear();
  m_bccList.clear();
  m_replyTo.clear();
  m_sender = {};
  m_receiptRecipient = {};
  m_date = {};
  m_msgId.clear();
  m_inReplyTo.clear();
  m_references.clear();
  m_organization.clear();
  m_newsGroups.clear();
  m_contentType.clear();
  m_charSet.clear();
  m_contentTransferEncoding.clear();
  m_contentDisposition.clear();
  m_priority = MessagePriority::Normal;
  m_encoding = MessageEncoding::Default;
  m_mimeBoundary.clear();
  m_isMsgSinglePartMime = false;
  m_extraHeaders.clear();
  m_lastGeneratedHeaders.clear();
  m_problems.clear();
  m_convertPreamble = true;
}

void Message::clearBody() {
  m_messageParts.clear();
  m_body.clear();
}

// A body without lines counts as empty. Any other byte, such as a form feed, makes it text.
bool Message::isBodyEmpty() const {
  for (const auto& line : m_body) {
    for (const char c : line) {
      if (c != '\t' && c != '\r' && c != '\n' && c != ' ') return false;
    }
  }
  return true;
}

}  // namespace lettora::mime
