// SPDX-License-Identifier: GPL-3.0-or-later
#include "lettora_corpus_parser.h"

#include "mime/header_params.h"

namespace lettora::bench {

// Loads each message of a corpus into one reused message object and tallies its parts. The
// attachment mode is set once, before parseAll() loads anything. Only a reference to the vector is
// kept, so the vector must outlive the parser.
LettoraCorpusParser::LettoraCorpusParser(const std::vector<std::string>& messages,
                                         mime::AttachmentContent mode)
    : m_messages(messages) {
  m_message.setAttachmentContent(mode);
}

ParseTally LettoraCorpusParser::parseAll() {
  ParseTally tally;
  for (const std::string& text : m_messages) {
    m_message.loadFromText(text, false);
    ++tally.messages;
    // A message without parts keeps its one content in body().
    if (m_message.messageParts().empty()) ++tally.leafParts;
    for (const auto& part : m_message.messageParts()) {
      if (mime::isMediaType(part->contentType(), "multipart")) continue;
      ++tally.leafParts;
      if (part->partType() == mime::PartType::Attachment) {
        ++tally.attachments;
        if (mime::headerValueIs(part->contentTransfer(), "base64")) {
          // The cast is unchecked and relies on the part type tested above.
          tally.base64Bytes += static_cast<const mime::AttachmentFile&>(*part).size();
        }
      }
    }
  }
  return tally;
}

}  // namespace lettora::bench
