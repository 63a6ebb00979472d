// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "mime/boundary_stack.h"
#include "mime/email_address.h"
#include "mime/header_block_view.h"
#include "mime/header_encoding.h"
#include "mime/header_list.h"
#include "mime/message_part.h"
#include "text/bytes.h"
#include "text/date_time.h"

namespace lettora::mime {

class LineSource;

enum class MessagePriority { Highest, High, Normal, Low, Lowest };
enum class MessageEncoding { Default, Mime, PlainText };

// "1 (Highest)" -> Highest, "Normal" -> Normal, "low" -> Lowest, ...
MessagePriority priorityFromText(std::string_view value);

// What loading does with the content of attachments.
enum class AttachmentContent {
  Keep,   // decoded into memory, or a private temporary file when large (AttachmentMemory)
  Count,  // decoded into nothing: only the part and its decoded size are kept
  Skip,   // not read: the part is kept without content or size, its body passed over
};

// How much decoded attachment content a message holds in memory; the rest goes to private
// temporary files, so that a message of huge attachments does not fill the memory.
struct AttachmentMemory {
  std::uint64_t perPart = 4 << 20;
  std::uint64_t perMessage = 64 << 20;
};

// One parsed e-mail message. Every load starts by clearing the message, which also deletes
// the temporary files of the previous message's attachments.
class Message {
 public:
  Message();
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  // Reads the whole text; never fails on malformed mail.
  void loadFromText(BytesView text, bool headersOnly);
  // Reads the header fields and the parts with their fields, but no content: the bodies of
  // text parts and attachments are passed over (as AttachmentContent::Skip does) and the
  // body lines stay empty. Enough to tell which parts a message has.
  void loadStructure(BytesView text);
  // Fills only the fields a row of a store's list shows (subject, date, the address fields,
  // sender, priority and transfer encoding) from a header block read in place; the others and
  // headers() stay empty. A fraction of a full header's cost.
  void loadListFields(const HeaderBlockView& header);
  // Whether the load under way reads only the structure.
  bool loadsStructureOnly() const { return m_structureOnly; }

  // Writes the message as text: the generated header, then, unless headersOnly, the body.
  // Writing fills defaults into the message and its parts, gives it new boundaries and may
  // turn a preamble into a text part of its own. Bcc is written only by saveToFile.
  void saveToStream(std::ostream& out, bool headersOnly);
  // Creates or replaces the file, whole or not at all (platform::writeWholeFile). Throws
  // lettora::Error when it cannot be written.
  void saveToFile(const std::filesystem::path& file, bool headersOnly);
  // Fills lastGeneratedHeaders(): the header as read, with the message's fields written over
  // the first field of their name.
  void generateHeader();

  void clear();
  void clearHeader();
  void clearBody();
  // Fills the fields below from headers().
  void processHeaders();

  AttachmentContent attachmentContent() const { return m_attachmentContent; }
  void setAttachmentContent(AttachmentContent mode) { m_attachmentContent = mode; }
  const AttachmentMemory& attachmentMemory() const { return m_attachmentMemory; }
  void setAttachmentMemory(AttachmentMemory memory) { m_attachmentMemory = memory; }

  HeaderList& headers() { return m_headers; }
  const HeaderList& headers() const { return m_headers; }

  const std::string& subject() const { return m_subject; }
  void setSubject(std::string subject) { m_subject = std::move(subject); }
  EmailAddressList& fromList() { return m_fromList; }
  const EmailAddressList& fromList() const { return m_fromList; }
  EmailAddressList& recipients() { return m_recipients; }
  const EmailAddressList& recipients() const { return m_recipients; }
  EmailAddressList& ccList() { return m_ccList; }
  const EmailAddressList& ccList() const { return m_ccList; }
  EmailAddressList& bccList() { return m_bccList; }
  const EmailAddressList& bccList() const { return m_bccList; }
  EmailAddressList& replyTo() { return m_replyTo; }
  const EmailAddressList& replyTo() const { return m_replyTo; }
  EmailAddressItem& sender() { return m_sender; }
  const EmailAddressItem& sender() const { return m_sender; }
  EmailAddressItem& receiptRecipient() { return m_receiptRecipient; }
  const EmailAddressItem& receiptRecipient() const { return m_receiptRecipient; }

  const DateTime& date() const { return m_date; }
  void setDate(DateTime date) { m_date = date; }
  const Bytes& msgId() const { return m_msgId; }
  const Bytes& inReplyTo() const { return m_inReplyTo; }
  const Bytes& references() const { return m_references; }
  const Bytes& organization() const { return m_organization; }
  const std::vector<Bytes>& newsGroups() const { return m_newsGroups; }

  const Bytes& contentType() const { return m_contentType; }
  void setContentType(BytesView value) { m_contentType = Bytes(value); }
  const Bytes& charSet() const { return m_charSet; }
  void setCharSet(BytesView value) { m_charSet = Bytes(value); }
  const Bytes& contentTransferEncoding() const { return m_contentTransferEncoding; }
  void setContentTransferEncoding(BytesView value) { m_contentTransferEncoding = Bytes(value); }
  const Bytes& contentDisposition() const { return m_contentDisposition; }
  MessagePriority priority() const { return m_priority; }
  void setPriority(MessagePriority priority) { m_priority = priority; }
  MessageEncoding encoding() const { return m_encoding; }
  void setEncoding(MessageEncoding encoding) { m_encoding = encoding; }
  // "MIME" for MIME messages, "UUE" otherwise: the encoder for attachments when writing.
  const std::string& attachmentEncoding() const { return m_attachmentEncoding; }

  BoundaryStack& mimeBoundary() { return m_mimeBoundary; }
  TextLines& body() { return m_body; }
  const TextLines& body() const { return m_body; }
  std::vector<std::unique_ptr<MessagePart>>& messageParts() { return m_messageParts; }
  const std::vector<std::unique_ptr<MessagePart>>& messageParts() const { return m_messageParts; }
  bool isMsgSinglePartMime() const { return m_isMsgSinglePartMime; }
  void setMsgSinglePartMime(bool value) { m_isMsgSinglePartMime = value; }

  HeaderList& extraHeaders() { return m_extraHeaders; }
  const HeaderList& lastGeneratedHeaders() const { return m_lastGeneratedHeaders; }
  HeaderList& lastGeneratedHeaders() { return m_lastGeneratedHeaders; }

  // Damage met while reading that did not stop the message from opening (a uuencoded or
  // BinHex block that could not be decoded), one user-readable line each.
  const std::vector<std::string>& problems() const { return m_problems; }
  void addProblem(std::string problem) { m_problems.push_back(std::move(problem)); }

  // True when the body text holds nothing but tabs, CR, LF and spaces.
  bool isBodyEmpty() const;

  // Whether writing a multipart message whose preamble holds text and that has no text part
  // writes the preamble as a text part.
  bool convertPreamble() const { return m_convertPreamble; }
  void setConvertPreamble(bool value) { m_convertPreamble = value; }
  // How the last write encoded header text (chosen from the locale's language).
  const HeaderEncoding& headerEncoding() const { return m_headerEncoding; }

 private:
  // Reads the header lines up to the empty line that ends them; false when the text ends first.
  bool readHeaderBlock(LineSource& lines);
  // The fields of loadListFields from a HeaderList or a HeaderBlockView.
  template <typename Fields>
  void fillListFields(const Fields& fields);
  AttachmentContent m_attachmentContent = AttachmentContent::Keep;
  AttachmentMemory m_attachmentMemory;
  HeaderList m_headers;
  std::string m_subject;
  EmailAddressList m_fromList;
  EmailAddressList m_recipients;
  EmailAddressList m_ccList;
  EmailAddressList m_bccList;
  EmailAddressList m_replyTo;
  EmailAddressItem m_sender;
  EmailAddressItem m_receiptRecipient;
  DateTime m_date;
  Bytes m_msgId;
  Bytes m_inReplyTo;
  Bytes m_references;
  Bytes m_organization;
  std::vector<Bytes> m_newsGroups;
  Bytes m_contentType;
  Bytes m_charSet;
  Bytes m_contentTransferEncoding;
  Bytes m_contentDisposition;
  MessagePriority m_priority = MessagePriority::Normal;
  MessageEncoding m_encoding = MessageEncoding::Default;
  std::string m_attachmentEncoding;
  BoundaryStack m_mimeBoundary;
  TextLines m_body;
  std::vector<std::unique_ptr<MessagePart>> m_messageParts;
  bool m_isMsgSinglePartMime = false;
  HeaderList m_extraHeaders;
  HeaderList m_lastGeneratedHeaders;
  std::vector<std::string> m_problems;
  bool m_convertPreamble = true;
  bool m_savingToFile = false;   // true only while saveToFile writes: Bcc is written then
  bool m_structureOnly = false;  // true only while loadStructure reads
  HeaderEncoding m_headerEncoding;
};

}  // namespace lettora::mime
