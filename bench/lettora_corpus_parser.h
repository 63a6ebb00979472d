// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "mime/message.h"
#include "parse_tally.h"

namespace lettora::bench {

// Lettora's full load of every message, as a message window does it: one reused message
// object, loadFromText without headers only, attachments as `mode` says.
class LettoraCorpusParser {
 public:
  LettoraCorpusParser(const std::vector<std::string>& messages, mime::AttachmentContent mode);

  ParseTally parseAll();

 private:
  const std::vector<std::string>& m_messages;
  mime::Message m_message;
};

}  // namespace lettora::bench
