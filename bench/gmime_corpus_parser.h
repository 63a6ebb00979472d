// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "parse_tally.h"

typedef struct _GByteArray GByteArray;
typedef struct _GMimeStream GMimeStream;
typedef struct _GMimeMessage GMimeMessage;

namespace lettora::bench {

// Reads the list fields of a parsed message and decodes every leaf part of it as
// GmimeCorpusParser does, counting them into `tally`; parts not read as text go to `sink`.
void decodeMessage(GMimeMessage* message, ParseTally& tally, GMimeStream* sink);

// The peer: GMime 3 parses each message and decodes every leaf part, text parts into UTF-8
// text (g_mime_text_part_get_text), every other part and every part with a file name into a
// null stream. Needs g_mime_init() first.
class GmimeCorpusParser {
 public:
  // Wraps the messages into GMime's byte arrays once, outside what is measured.
  explicit GmimeCorpusParser(const std::vector<std::string>& messages);
  ~GmimeCorpusParser();
  GmimeCorpusParser(const GmimeCorpusParser&) = delete;
  GmimeCorpusParser& operator=(const GmimeCorpusParser&) = delete;

  ParseTally parseAll();

 private:
  std::vector<GByteArray*> m_messages;
  GMimeStream* m_sink;
};

}  // namespace lettora::bench
