// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "text/bytes.h"

namespace lettora::bench {

// What listing and re-reading one message of a mailbox must give, worked out from the lines as
// they were written rather than by any scanner.
struct WrittenMessage {
  std::uint64_t offset = 0;  // byte offset of its "From " line
  std::uint64_t bytes = 0;   // its bytes in the file, "From " line to its empty line
  // The list's Size: the characters of its lines, line breaks not counted, and of the next
  // message's "From " line, which ends its run.
  std::int64_t size = 0;
  // The re-read text, every line ended by CR LF: its lines from its "From " line on, the empty
  // line after it included; the last message's ends with its last non-empty line.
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
  WrittenMessage first() const;
  // The last message appended so far.
  WrittenMessage last() const;

 private:
  // A message as written, "From " line to its empty line, and where.
  struct Written {
    Bytes bytes;
    std::uint64_t offset = 0;
    std::string subject;
  };
  static WrittenMessage recordOf(const Written& message, std::size_t nextFromLength);

  std::filesystem::path m_path;
  std::ofstream m_out;
  std::uint64_t m_bytes = 0;
  std::uint64_t m_messages = 0;
  Written m_first;
  Written m_last;
  std::size_t m_secondFromLength = 0;  // the second message's "From " line, which ends the first
};

}  // namespace lettora::bench
