// SPDX-License-Identifier: GPL-3.0-or-later
#include "gmime_corpus_parser.h"

#include <gmime/gmime.h>

namespace lettora::bench {

namespace {

// Parses messages held in memory with GMime and forces the decoding of their list fields and leaf
// parts, so that the work can be measured. The constructor copies the texts into byte arrays,
// parseAll runs a new parser over each array, and decodeMessage walks the parts with visitPart. A
// Visit carries the tally and the sink through GMime's untyped callback pointer.
struct Visit {
  ParseTally& tally;
  GMimeStream* sink;
};

void visitPart(GMimeObject* /*parent*/, GMimeObject* object, gpointer data) {
  if (!GMIME_IS_PART(object)) return;
  auto& visit = *static_cast<Visit*>(data);
  GMimePart* part = GMIME_PART(object);
  ++visit.tally.leafParts;
  // A file name outweighs the type: a named text part is written to the sink and counted as an
  // attachment.
  const bool hasFileName = g_mime_part_get_filename(part) != nullptr;
  if (GMIME_IS_TEXT_PART(object) && !hasFileName) {
    // The text is a new string owned by the caller; only the work of making it matters, so it is
    // freed at once.
    g_free(g_mime_text_part_get_text(GMIME_TEXT_PART(object)));
    return;
  }
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  const ssize_t written = content ? g_mime_data_wrapper_write_to_stream(content, visit.sink) : 0;
  if (hasFileName) {
    ++visit.tally.attachments;
    // A failed write returns -1, which must not reach the unsigned sum.
    if (written > 0 && g_mime_part_get_content_encoding(part) == GMIME_CONTENT_ENCODING_BASE64) {
      visit.tally.base64Bytes += std::uintmax_t(written);
    }
  }
}

// The fields a message list shows, which GMime decodes when it parses the header.
void readListFields(GMimeMessage* message) {
  // Volatile keeps the compiler from dropping reads whose results are not used.
  volatile std::size_t sink = 0;
  if (const char* subject = g_mime_message_get_subject(message)) sink = sink + subject[0];
  sink = sink + std::size_t(internet_address_list_length(g_mime_message_get_from(message)));
  sink = sink + std::size_t(internet_address_list_length(
                    g_mime_message_get_addresses(message, GMIME_ADDRESS_TYPE_TO)));
  if (GDateTime* date = g_mime_message_get_date(message)) {
    sink = sink + std::size_t(g_date_time_to_unix(date));
  }
}

}  // namespace

void decodeMessage(GMimeMessage* message, ParseTally& tally, GMimeStream* sink) {
  ++tally.messages;
  readListFields(message);
  Visit visit{tally, sink};
  g_mime_message_foreach(message, visitPart, &visit);
}

GmimeCorpusParser::GmimeCorpusParser(const std::vector<std::string>& messages)
    : m_sink(g_mime_stream_null_new()) {
  m_messages.reserve(messages.size());
  for (const std::string& text : messages) {
    GByteArray* array = g_byte_array_sized_new(guint(text.size()));
    g_byte_array_append(array, reinterpret_cast<const guint8*>(text.data()), guint(text.size()));
    m_messages.push_back(array);
  }
}

GmimeCorpusParser::~GmimeCorpusParser() {
  for (GByteArray* array : m_messages) g_byte_array_unref(array);
  g_object_unref(m_sink);
}

ParseTally GmimeCorpusParser::parseAll() {
  ParseTally tally;
  for (GByteArray* array : m_messages) {
    GMimeStream* stream = g_mime_stream_mem_new_with_byte_array(array);
    // The arrays belong to m_messages and serve every later parseAll, so the stream must not free
    // them.
    g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(stream), FALSE);
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    g_object_unref(stream);
    // A message GMime cannot parse is left out of the tally, and the loop goes on.
    if (!message) continue;
    decodeMessage(message, tally, m_sink);
    g_object_unref(message);
  }
  return tally;
}

}  // namespace lettora::bench
