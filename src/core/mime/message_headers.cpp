// SPDX-License-Identifier: GPL-3.0-or-later
// Filling a message's fields from its raw header block.
#include <algorithm>
#include <charconv>

#include "mime/encoded_words.h"
#include "mime/header_params.h"
#include "mime/mail_date.h"
#include "mime/message.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::mime {
namespace {

// Header text used without decoding encoded words.
std::string rawText(BytesView value) { return text::decodeUtf8OrWindows1252(value); }

// An empty value stays empty instead of becoming "<>". Each end is completed separately: "a@b"
// becomes "<a@b>", while "<a@b" only gains the ">". Ids inside a longer value are not wrapped one
// by one.
Bytes withAngleBrackets(BytesView value) {
  if (value.empty()) return {};
  Bytes result(value);
  if (result.front() != '<') result.insert(result.begin(), '<');
  if (result.back() != '>') result.push_back('>');
  return result;
}

// Cuts at every comma that is not preceded, within the current piece, by exactly one double
// quote; keeps the trimmed, non-empty pieces.
std::vector<Bytes> splitCommaList(BytesView value) {
  std::vector<Bytes> pieces;
  std::size_t pieceBegin = 0;
  // Counted per piece. In "a,b",c with the quotes as shown, the first comma follows one quote and
  // stays; the second follows two and cuts, giving "a,b" and c.
  int quotes = 0;
  const auto keep = [&](std::size_t end) {
    const auto piece = text::trim(value.substr(pieceBegin, end - pieceBegin));
    if (!piece.empty()) pieces.emplace_back(piece);
  };
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '"') {
      ++quotes;
    } else if (value[i] == ',' && quotes != 1) {
      keep(i);
      pieceBegin = i + 1;
      quotes = 0;
    }
  }
  // The last piece has no comma after it, so it is kept here; an empty value yields no pieces.
  keep(value.size());
  return pieces;
}

}  // namespace

MessagePriority priorityFromText(std::string_view value) {
  const std::string lower = text::toLowerAscii(value);
  const auto contains = [&](std::string_view word) {
    return lower.find(word) != std::string::npos;
  };
  // "non-urgent" contains "urgent", so it has to be tested first. Words win over a number: "1
  // (low)" gives Lowest.
  if (contains("non-urgent") || contains("low")) return MessagePriority::Lowest;
  if (contains("urgent") || contains("high")) return MessagePriority::Highest;
  const std::string_view trimmed = text::trim(lower);
  const std::string_view firstWord = trimmed.substr(0, trimmed.find(' '));
  int number = 3;
  // The whole first word must be a number from 1 to 5, so "4 (x)" gives Low, while "4x", "9" and
  // an empty value fall back to 3, Normal.
  const auto [end, error] =
      std::from_chars(firstWord.data(), firstWord.data() + firstWord.size(), number);
  if (error != std::errc{} || end != firstWord.data() + firstWord.size() || number < 1 ||
      number > 5) {
    number = 3;
  }
  // Relies on the order of the enumerators: 1 becomes 0, Highest, and 5 becomes 4, Lowest.
  return static_cast<MessagePriority>(number - 1);
}

// Needs nothing but value(name) from its source, so a parsed HeaderList and a header block read in
// place give the same results.
template <typename Fields>
void Message::fillListFields(const Fields& fields) {
  m_contentTransferEncoding = fields.value("Content-Transfer-Encoding");
  // A subject may be as large as its message: taken over, not copied.
  m_subject = decodeEncodedWordsTaking(fields.value("Subject"));
  m_fromList = decodeAddressNames(fields.value("From"));
  m_recipients = decodeAddressNames(fields.value("To"));
  m_ccList = decodeAddressNames(fields.value("Cc"));
  m_bccList = decodeAddressNames(fields.value("Bcc"));
  m_replyTo = decodeAddressNames(fields.value("Reply-To"));
  m_date = mailDateToLocal(fields.value("Date"));
  m_sender.setText(rawText(fields.value("Sender")));
  m_priority = MessagePriority::Normal;
  // The first field with a value decides, even when its text is not understood: an unreadable
  // X-Priority gives Normal and Importance is not consulted.
  for (const char* field : {"X-Priority", "Priority", "Importance", "X-MSMail-Priority"}) {
    const Bytes value = fields.value(field);
    if (!value.empty()) {
      m_priority = priorityFromText(value);
      break;
    }
  }
}

void Message::loadListFields(const HeaderBlockView& header) {
  clear();
  fillListFields(header);
}

// Expects a cleared message whose headers() are filled. It does not empty the boundary stack
// itself, so a second call without clearHeader() would push the message's boundary again.
void Message::processHeaders() {
  const Bytes contentType = m_headers.value("Content-Type");
  if (!contentType.empty()) {
    auto withoutCharset =
        replaceHeaderParameter(contentType, "charset", {}, HeaderQuoting::Mime);
    m_contentType = withoutCharset.value;
    m_charSet = withoutCharset.oldValue;
    // The us-ascii default is for text types; another type without a charset keeps an empty one.
    if (m_charSet.empty() && isMediaType(m_contentType, "text")) m_charSet = "us-ascii";
  } else {
    m_contentType = "text/plain";
    m_charSet = "us-ascii";
  }
  fillListFields(m_headers);
  m_contentDisposition = m_headers.value("Content-Disposition");
  m_msgId = withAngleBrackets(m_headers.value("Message-Id"));
  m_newsGroups = splitCommaList(m_headers.value("Newsgroups"));
  m_organization = m_headers.value("Organization");
  m_inReplyTo = withAngleBrackets(m_headers.value("In-Reply-To"));
  m_receiptRecipient.setText(rawText(m_headers.value("Disposition-Notification-To")));
  if (m_receiptRecipient.text().empty()) {
    m_receiptRecipient.setText(rawText(m_headers.value("Return-Receipt-To")));
  }
  m_references = m_headers.value("References");

  auto withoutBoundary =
      replaceHeaderParameter(m_contentType, "boundary", {}, HeaderQuoting::Mime);
  m_contentType = withoutBoundary.value;
  // The parent -1 marks the message's own level and equals the default parentPart() of a part,
  // which is how the writer matches top-level parts to it.
  if (!withoutBoundary.oldValue.empty()) m_mimeBoundary.push(withoutBoundary.oldValue, -1);

  // Only the presence of a MIME-Version value counts, not its content or the Content-Type.
  m_encoding = m_headers.value("MIME-Version").empty() ? MessageEncoding::PlainText
                                                       : MessageEncoding::Mime;
  m_attachmentEncoding = m_encoding == MessageEncoding::Mime ? "MIME" : "UUE";
}

}  // namespace lettora::mime
