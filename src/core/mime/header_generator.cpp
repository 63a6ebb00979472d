// SPDX-License-Identifier: GPL-3.0-or-later
// The header block of a written message: the raw header as read, with the fields the message
// object holds written over their first occurrence.
#include <algorithm>
#include <array>

#include "mime/body_text_writer.h"
#include "mime/encoded_words.h"
#include "mime/header_params.h"
#include "mime/mail_date.h"
#include "mime/message.h"
#include "mime/mime_boundary.h"

namespace lettora::mime {
namespace {

struct PriorityFields {
  const char* priority;
  const char* xPriority;
  const char* importance;
};

// Indexed by MessagePriority; Normal writes no field.
constexpr std::array<PriorityFields, 5> kPriorityFields = {{
    {"urgent", "1", "high"},
    {"urgent", "2", "high"},
    {nullptr, nullptr, nullptr},
    {"non-urgent", "4", "low"},
    {"non-urgent", "5", "low"},
}};

Bytes joinNewsGroups(const std::vector<Bytes>& groups) {
  Bytes joined;
  for (const auto& group : groups) {
    if (!joined.empty()) joined += ',';
    if (group.find_first_of(", \"") == Bytes::npos) {
      joined += group;
      continue;
    }
    joined += '"';
    for (const char c : group) {
      if (c == '"' || c == '\\') joined += '\\';
      joined += c;
    }
    joined += '"';
  }
  return joined;
}

std::size_t textPartCount(const std::vector<std::unique_ptr<MessagePart>>& parts) {
  return static_cast<std::size_t>(std::ranges::count_if(
      parts, [](const auto& part) { return part->partType() == PartType::Text; }));
}

// Transfer encodings a written part can carry: the MIME ones, or the two block encodings of
// plain text. Anything else is written in the first of them that works for any content.
void normalizePartTransfers(std::vector<std::unique_ptr<MessagePart>>& parts, bool mime) {
  for (auto& part : parts) {
    const Bytes transfer = part->contentTransfer();
    if (transfer.empty()) continue;
    if (mime) {
      if (!headerValueIn(transfer,
                         {"7bit", "8bit", "binary", "base64", "quoted-printable", "binhex40"})) {
        part->setContentTransfer("base64");
      }
    } else if (!headerValueIn(transfer, {"UUE", "XXE"})) {
      part->setContentTransfer("UUE");
    }
  }
}

}  // namespace

void Message::generateHeader() {
  const bool hasParts = !m_messageParts.empty();
  if (m_encoding == MessageEncoding::Default) {
    m_encoding = hasParts ? MessageEncoding::Mime : MessageEncoding::PlainText;
  }
  const bool mime = m_encoding == MessageEncoding::Mime;
  normalizePartTransfers(m_messageParts, mime);
  if (hasParts && !m_contentTransferEncoding.empty() &&
      !headerValueIn(m_contentTransferEncoding, {"7bit", "8bit", "binary"})) {
    m_contentTransferEncoding.clear();
  }
  if (mime) {
    m_mimeBoundary.clear();
    m_mimeBoundary.push(newMimeBoundary(), -1);
    if (m_contentType.empty()) {
      const bool attachments = textPartCount(m_messageParts) < m_messageParts.size();
      const bool alternatives = textPartCount(m_messageParts) >= 2;
      m_contentType = attachments    ? "multipart/mixed"
                      : alternatives ? "multipart/alternative"
                                     : "text/plain";
    }
  }
  m_headerEncoding = systemHeaderEncoding();
  m_charSet = charsetForText(m_charSet, m_body);
  m_lastGeneratedHeaders = m_headers;
  m_isMsgSinglePartMime = mime && m_messageParts.size() == 1 && isBodyEmpty();

  HeaderList& out = m_lastGeneratedHeaders;
  const char letter = m_headerEncoding.letter;
  const std::string& charset = m_headerEncoding.charset;
  m_fromList.nameUnnamedItemsByAddress();
  out.setValue("From", m_fromList.writtenForm(letter, charset));
  out.setValue("Subject", encodeHeaderText(m_subject, "", letter, charset));
  out.setValue("To", m_recipients.writtenForm(letter, charset));
  out.setValue("Cc", m_ccList.writtenForm(letter, charset));
  out.setValue("Bcc", m_savingToFile ? m_bccList.writtenForm(letter, charset) : Bytes());
  out.setValue("Newsgroups", joinNewsGroups(m_newsGroups));

  const Bytes writtenCharset =
      m_charSet.empty() && isMediaType(m_contentType, "text") ? Bytes("us-ascii") : m_charSet;
  if (m_encoding == MessageEncoding::PlainText) {
    out.setValue("Content-Type", m_contentType);
    out.setParam("Content-Type", "charset", writtenCharset);
    out.setValue("Content-Transfer-Encoding", m_contentTransferEncoding);
  } else if (m_isMsgSinglePartMime) {
    // The single part's own fields follow the message's header.
    out.setValue("MIME-Version", "1.0");
    out.setValue("Content-Type", {});
    out.setValue("Content-Transfer-Encoding", {});
    out.setValue("Content-Disposition", {});
  } else {
    out.setValue("Content-Type", m_contentType);
    out.setParam("Content-Type", "charset", writtenCharset);
    if (hasParts) out.setParam("Content-Type", "boundary", m_mimeBoundary.boundary());
    out.setValue("MIME-Version", "1.0");
    out.setValue("Content-Transfer-Encoding", m_contentTransferEncoding);
  }

  out.setValue("Sender", m_sender.writtenForm(letter, charset));
  out.setValue("Reply-To", m_replyTo.writtenForm(letter, charset));
  // The organization is held as read; encoded words in it are decoded first so that they are
  // not encoded a second time.
  out.setValue("Organization",
               encodeHeaderText(decodeEncodedWords(m_organization), "", letter, charset));
  const Bytes receiptRecipient = m_receiptRecipient.writtenForm(letter, charset);
  out.setValue("Disposition-Notification-To", receiptRecipient);
  out.setValue("Return-Receipt-To", receiptRecipient);
  out.setValue("References", m_references);
  out.setValue("Date", formatMailDate(m_date));

  const PriorityFields& priority = kPriorityFields[static_cast<std::size_t>(m_priority)];
  out.setValue("Priority", priority.priority ? priority.priority : "");
  out.setValue("X-Priority", priority.xPriority ? priority.xPriority : "");
  out.setValue("Importance", priority.importance ? priority.importance : "");

  // Both are kept with angle brackets since the header was read.
  out.setValue("Message-ID", m_msgId);
  out.setValue("In-Reply-To", m_inReplyTo);

  for (const auto& line : m_extraHeaders.lines()) out.addLine(line);
}

}  // namespace lettora::mime
