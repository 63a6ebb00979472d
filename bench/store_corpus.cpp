// SPDX-License-Identifier: GPL-3.0-or-later
#include "store_corpus.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "corpus.h"
#include "fixtures/dbx_writer.h"
#include "fixtures/mail_text.h"
#include "mbox_corpus_writer.h"
#include "mime/codecs/base64.h"
#include "mime/codecs/byte_sink.h"
#include "sample_text.h"

namespace lettora::bench {
namespace {

// Writes benchmark stores and returns JSON manifest entries saying where each lies and what it
// holds. writeStoreCorpus draws one sequence of messages from the seed and feeds it to three
// mailbox writers and two lists of database records, so each of these stores is a prefix of the
// same sequence. The memory corpora and the last message past 4 GiB come from knownMessage
// instead, whose layout is fixed. Writers are closed before their entries are made, and a database
// must be on disk before its entry, which asks the file system for the size.
constexpr std::uint64_t kFourGib = 4ull << 30;

// Equal messages that differ in their count and in the size of their attachment only.
struct MemoryCorpus {
  std::size_t messages;
  // Before encoding: 2,048 bytes become 2,732 base64 characters, line breaks not counted.
  std::size_t attachmentBytes;
};
// The first and second differ only in attachment size, the first and third only in count, so each
// pair varies one factor. Count and size together form the store's name and file name
// (memory-10000-2048), so a pair may appear only once.
constexpr MemoryCorpus kMemoryCorpora[] = {
    {10'000, 2 << 10}, {10'000, 32 << 10}, {40'000, 2 << 10}};

// Two messages of three have been read.
std::uint32_t statusOf(std::size_t index) {
  // Indexes 0, 3 and 6 give 0; 1, 2, 4 and 5 give 1. Mailboxes and database records both take the
  // state from here, which keeps twins alike.
  return index % 3 == 0 ? 0 : 1;
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream's buffer, so a write that fails only then, on a full disk for
  // example, still shows in the check below. The destructor would swallow it.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// corpusStore in store_jobs.cpp reads "offset", "bytes" and "size" back by these names, so both
// places have to change together.
nlohmann::json messageEntry(const WrittenMessage& message) {
  return {{"offset", message.offset},      {"bytes", message.bytes},
          {"size", message.size},          {"text_length", message.textLength},
          {"text_hash", message.textHash}, {"subject", message.subject}};
}

nlohmann::json mailboxEntry(const std::filesystem::path& file, const MboxCorpusWriter& writer) {
  return {{"kind", "mbox"},
          {"file", file.string()},
          {"bytes", writer.bytes()},
          {"messages", writer.messages()},
          {"first", messageEntry(writer.first())},
          {"last", messageEntry(writer.last())}};
}

// Outlook Express keeps every message with CR LF line breaks.
std::string withCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A line feed that already follows a carriage return is left alone: "a\nb\r\n" becomes
    // "a\r\nb\r\n". The test for index 0 keeps the look back inside the text.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
    result += text[i];
  }
  return result;
}

// The raw text of the header line `name`, without its continuation lines.
std::string headerValue(std::string_view text, std::string_view name) {
  for (std::size_t at = 0; at < text.size();) {
    // Without a further line feed, find returns npos and the minimum makes the line end with the
    // text; `at` then moves past the end and the loop stops.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    // Without this, the blank line of a CR LF message would not count as empty and the search
    // would run on into the body.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) break;  // the end of the header block
    if (line.starts_with(name) && line.substr(name.size()).starts_with(": "))
      return std::string(line.substr(name.size() + 2));
    at = end + 1;
  }
  return {};
}

// A message record as Outlook Express 6 writes one for a received message.
fixtures::DbxMessage dbxMessage(std::string_view text, std::size_t index) {
  fixtures::DbxMessage message;
  message.text = withCrLf(text);
  // Records count from 1: the message at index 0 gets index 1 and id "1".
  message.index = static_cast<std::uint32_t>(index + 1);
  message.flags = statusOf(index) != 0 ? 0x80 : 0;
  message.id = std::to_string(index + 1);
  message.subject = headerValue(text, "Subject");
  message.senderEmail = headerValue(text, "From");
  message.server = "pop.example.org";
  message.account = "Mail at example.org";
  // 2003-01-01 plus about half a day per message, in 100 ns steps.
  message.receivedFileTime = 126'860'000'000'000'000ull + index * 432'000'000'000ull;
  return message;
}

void writeDbxFile(const std::filesystem::path& file,
                  const std::vector<fixtures::DbxMessage>& messages) {
  writeFile(file, fixtures::writeDbx(messages).bytes);
}

// The parts every message of a memory corpus shares.
struct KnownContent {
  std::string prose;       // CR LF lines, about 1 KB
  std::string attachment;  // base64 lines
};

KnownContent knownContent(std::size_t attachmentBytes) {
  // The size is the seed, so corpora with equal attachment sizes share prose and attachment to the
  // byte, in every run. The prose is drawn before the attachment; swapping the draws would change
  // both.
  Random random(attachmentBytes);
  KnownContent content;
  content.prose = fixtures::crlf(proseText(random, Language::Ascii, 1000));
  mime::BufferSink sink(content.attachment);
  mime::Base64Encoder encoder;
  encoder.begin(sink);
  encoder.encode(random.bytes(attachmentBytes));
  // Base64 works on groups of three bytes. 2,048 bytes make 682 groups with two bytes over, and
  // these can be padded only once the input is known to have ended.
  encoder.end();
  return content;
}

// A message of fixed layout: its header fields have the same length for every index below a
// million, so that messages of the same content make list entries of the same size.
std::string knownMessage(std::string_view subject, std::size_t index, const KnownContent& content) {
  char number[16];
  // The remainder keeps the number at six digits; index 1,000,000 gives 000000 again. The header
  // length stays constant only if the caller's subject has a constant length too.
  std::snprintf(number, sizeof number, "%06zu", index % 1'000'000);
  const std::string crlf = "\r\n";
  // Prose and attachment are each followed directly by a boundary delimiter, so both must end in a
  // line break for the delimiter to start a line.
  return "From: \"Memory Corpus\" <memory@example.org>" + crlf +
         "To: \"Reader\" <reader@example.org>" + crlf + "Subject: " + std::string(subject) + crlf +
         "Date: Tue, 5 Jan 2021 10:00:00 +0100" + crlf + "Message-ID: <" + number +
         "@memory.example.org>" + crlf + "MIME-Version: 1.0" + crlf +
         "Content-Type: multipart/mixed; boundary=\"=_memory\"" + crlf + crlf + "--=_memory" +
         crlf + "Content-Type: text/plain; charset=\"us-ascii\"" + crlf + crlf + content.prose +
         "--=_memory" + crlf + "Content-Type: application/octet-stream; name=\"data.bin\"" + crlf +
         "Content-Transfer-Encoding: base64" + crlf +
         "Content-Disposition: attachment; filename=\"data.bin\"" + crlf + crlf +
         content.attachment + "--=_memory--" + crlf;
}

nlohmann::json writeMemoryCorpus(const std::filesystem::path& file, const MemoryCorpus& corpus) {
  const KnownContent content = knownContent(corpus.attachmentBytes);
  MboxCorpusWriter writer(file);
  for (std::size_t i = 0; i < corpus.messages; ++i) {
    char subject[64];
    std::snprintf(subject, sizeof subject, "Message %06zu of the memory corpus", i);
    writer.append(knownMessage(subject, i, content), statusOf(i), subject);
  }
  writer.close();
  nlohmann::json entry = mailboxEntry(file, writer);
  entry["attachment_bytes"] = corpus.attachmentBytes;
  return entry;
}

}  // namespace

nlohmann::json writeStoreCorpus(const std::filesystem::path& folder,
                                const StoreCorpusOptions& options) {
  std::filesystem::create_directories(folder);
  MboxCorpusWriter mailbox(folder / "mailbox");
  MboxCorpusWriter twin(folder / "dbx-twin");
  MboxCorpusWriter slice(folder / "slice");
  std::vector<fixtures::DbxMessage> dbx;
  std::vector<fixtures::DbxMessage> sliceDbx;
  // Runs until the last of the three targets is met. They are met at different indexes, so the
  // body tests each one again. Sizes are tested before appending, so the message that crosses a
  // limit is still written whole.
  for (std::size_t i = 0; mailbox.bytes() < options.mailboxBytes || i < options.dbxMessages ||
                          slice.bytes() < options.sliceBytes;
       ++i) {
    const std::string text = corpusMessage(options.seed, i);
    if (mailbox.bytes() < options.mailboxBytes) mailbox.append(text, statusOf(i));
    if (i < options.dbxMessages) {
      twin.append(text, statusOf(i));
      dbx.push_back(dbxMessage(text, i));
    }
    if (slice.bytes() < options.sliceBytes) {
      slice.append(text, statusOf(i));
      sliceDbx.push_back(dbxMessage(text, i));
    }
  }
  for (MboxCorpusWriter* writer : {&mailbox, &twin, &slice}) writer->close();
  writeDbxFile(folder / "Inbox.dbx", dbx);
  // These records hold the full text of their messages; dropping them frees that memory before the
  // second database is built.
  dbx = {};
  writeDbxFile(folder / "slice.dbx", sliceDbx);

  nlohmann::json manifest;
  manifest["seed"] = options.seed;
  auto& stores = manifest["stores"];
  stores["mailbox"] = mailboxEntry(folder / "mailbox", mailbox);
  stores["dbx-twin"] = mailboxEntry(folder / "dbx-twin", twin);
  stores["slice"] = mailboxEntry(folder / "slice", slice);
  const auto dbxEntry = [](const std::filesystem::path& file, std::size_t messages,
                           const char* twinName) {
    return nlohmann::json{{"kind", "dbx"},
                          {"file", file.string()},
                          {"bytes", std::filesystem::file_size(file)},
                          {"messages", messages},
                          {"twin", twinName}};
  };
  // Each database record was added together with a message of its twin, so the twin's count is
  // also the database's.
  stores["dbx"] = dbxEntry(folder / "Inbox.dbx", twin.messages(), "dbx-twin");
  stores["slice-dbx"] = dbxEntry(folder / "slice.dbx", slice.messages(), "slice");
  for (const MemoryCorpus& corpus : kMemoryCorpora) {
    const std::string name =
        "memory-" + std::to_string(corpus.messages) + "-" + std::to_string(corpus.attachmentBytes);
    stores[name] = writeMemoryCorpus(folder / name, corpus);
  }
  return manifest;
}

nlohmann::json writeMailboxBeyond4Gib(const std::filesystem::path& file, std::uint64_t seed) {
  MboxCorpusWriter writer(file);
  std::size_t index = 0;
  // Far enough past 4 GiB that the last message and the one before lie beyond it.
  while (writer.bytes() < kFourGib + (16 << 20)) {
    writer.append(corpusMessage(seed, index), statusOf(index));
    ++index;
  }
  const std::string subject = "Beyond 4 GiB: the last message";
  // This message starts at 4,311,744,512 or later, so an offset cut to 32 bits would point near 16
  // MiB instead. Its attachment has 204,800 bytes before encoding.
  writer.append(knownMessage(subject, index, knownContent(200 << 10)), 1, subject);
  writer.close();
  return mailboxEntry(file, writer);
}

}  // namespace lettora::bench
