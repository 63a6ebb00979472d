// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "text/bytes.h"

namespace lettora::bench {

// What listing and re-reading the last message of a mailbox must give, worked out from the
// lines as they were written rather than by any scanner.
struct LastMessage {
  std::uint64_t offset = 0;  // byte offset of its "From " line
  std::int64_t size = 0;     // the list's Size: characters of its lines, line breaks not counted
  // The re-read text: its lines from the "From " line to the last non-empty one, each ended by
  // CR LF.
  std::uint64_t textLength = 0;
  std::uint64_t textHash = 0;  // textHash() of that text
  std::string subject;         // the decoded subject, when the writer knows it
};

// FNV-1a, 64 bits: enough to tell a re-read text from a wrong one.
std::uint64_t textHash(BytesView text);

// Writes a Thunderbird mailbox message by message, as Thunderbird stores it: "From - ..." and
// the two status lines before each message, body lines that begin "From " escaped as
// ">From ", an empty line after each message. Line breaks are kept as the text has them.
class MboxCorpusWriter {
 public:
  // Throws std::runtime_error when the file cannot be created.
  explicit MboxCorpusWriter(const std::filesystem::path& path);

  // `text` is a whole message, header, empty line and body; `subject` is its decoded subject
  // when the caller knows it.
  void append(BytesView text, std::uint32_t status, std::string_view subject = {});
  // Flushes and closes the file; throws std::runtime_error when writing failed.
  void close();

  std::uint64_t bytes() const { return m_bytes; }
  std::uint64_t messages() const { return m_messages; }
  // The last message appended so far.
  LastMessage last() const;

 private:
  std::filesystem::path m_path;
  std::ofstream m_out;
  std::uint64_t m_bytes = 0;
  std::uint64_t m_messages = 0;
  Bytes m_lastWritten;  // the last message as written, "From " line to its empty line
  std::uint64_t m_lastOffset = 0;
  std::string m_lastSubject;
};

}  // namespace lettora::bench
