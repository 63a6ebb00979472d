// SPDX-License-Identifier: GPL-3.0-or-later
#include "gmime_mbox_lister.h"

#include "gmime_corpus_parser.h"

#include <fcntl.h>
#include <gmime/gmime.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace lettora::bench {
namespace {

// Lists, decodes or re-reads the messages of an mbox file with GMime over a memory mapping of it.
// Each of the three entry points maps the file anew and sets a parser to mbox format; two loop
// until the end of the stream or the first message that fails to parse, the third parses a single
// message. entryOf turns a parsed message into a list entry. GMime objects are held in unique_ptrs
// whose deleter drops one reference.
struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Ref = std::unique_ptr<T, Unref>;

// The whole file mapped, as Lettora's mailbox reader maps it.
Ref<GMimeStream> mappedStream(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + file.string());
  GMimeStream* stream = g_mime_stream_mmap_new(fd, PROT_READ, MAP_PRIVATE);
  if (stream == nullptr) {
    ::close(fd);
    throw std::runtime_error("cannot map " + file.string());
  }
  return Ref<GMimeStream>(stream);  // closes the descriptor with the stream
}

// The format has to be set before the first message is parsed, as a new parser expects a single
// message and not a mailbox.
Ref<GMimeParser> mailboxParser(GMimeStream* stream) {
  Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream));
  g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MBOX);
  return parser;
}

// FALSE asks for readable text instead of the encoded header form. GMime allocates the string, so
// it is copied and then freed.
std::string addressText(InternetAddressList* list) {
  if (list == nullptr) return {};
  char* text = internet_address_list_to_string(list, nullptr, FALSE);
  std::string result = text != nullptr ? text : "";
  g_free(text);
  return result;
}

// Sets the flag and never clears it, so one matching part is enough. Containers such as multiparts
// are not GMimeParts and are passed over.
void markAttachment(GMimeObject* /*parent*/, GMimeObject* object, gpointer found) {
  if (!GMIME_IS_PART(object)) return;
  if (g_mime_part_get_filename(GMIME_PART(object)) != nullptr || !GMIME_IS_TEXT_PART(object))
    *static_cast<bool*>(found) = true;
}

GmimeListEntry entryOf(GMimeMessage* message, std::int64_t offset, bool countAttachments) {
  GmimeListEntry entry;
  entry.offset = offset;
  if (const char* subject = g_mime_message_get_subject(message)) entry.subject = subject;
  entry.from = addressText(g_mime_message_get_from(message));
  entry.to = addressText(g_mime_message_get_to(message));
  // Without a date the entry keeps 0.
  if (GDateTime* date = g_mime_message_get_date(message)) entry.date = g_date_time_to_unix(date);
  // The field is hexadecimal: "0001" has bit 0x1 set and means read, "0000" does not. Without the
  // field the message stays unread.
  if (const char* status = g_mime_object_get_header(GMIME_OBJECT(message), "X-Mozilla-Status"))
    entry.read = (std::strtoul(status, nullptr, 16) & 0x1) != 0;
  if (countAttachments) g_mime_message_foreach(message, markAttachment, &entry.attachments);
  return entry;
}

}  // namespace

std::vector<GmimeListEntry> gmimeListMailbox(const std::filesystem::path& file,
                                             bool countAttachments) {
  const Ref<GMimeStream> stream = mappedStream(file);
  const Ref<GMimeParser> parser = mailboxParser(stream.get());
  std::vector<GmimeListEntry> entries;
  while (!g_mime_parser_eos(parser.get())) {
    const Ref<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!message) break;
    // The parser reports the marker of the message it parsed last, so the offset must be taken
    // before the next one is constructed.
    entries.push_back(entryOf(message.get(), g_mime_parser_get_mbox_marker_offset(parser.get()),
                              countAttachments));
  }
  return entries;
}

ParseTally gmimeDecodeMailbox(const std::filesystem::path& file) {
  const Ref<GMimeStream> stream = mappedStream(file);
  const Ref<GMimeParser> parser = mailboxParser(stream.get());
  // One null stream serves all messages, since it keeps nothing of what is written to it.
  const Ref<GMimeStream> sink(g_mime_stream_null_new());
  ParseTally tally;
  while (!g_mime_parser_eos(parser.get())) {
    const Ref<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!message) break;
    decodeMessage(message.get(), tally, sink.get());
  }
  return tally;
}

GmimeListEntry gmimeReadMessageAt(const std::filesystem::path& file, std::int64_t offset) {
  const Ref<GMimeStream> stream = mappedStream(file);
  // An end of -1 leaves the substream open to the end of the file; the mbox format makes the
  // parser stop at the next "From " line.
  const Ref<GMimeStream> rest(g_mime_stream_substream(stream.get(), offset, -1));
  const Ref<GMimeParser> parser = mailboxParser(rest.get());
  const Ref<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  if (!message) return {};
  // Keeps the caller's offset, which counts from the start of the file and not of the substream.
  // Parts are not walked, so `attachments` stays false.
  return entryOf(message.get(), offset, false);
}

}  // namespace lettora::bench
