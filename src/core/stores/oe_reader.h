// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "error.h"
#include "stores/byte_source.h"
#include "stores/message_info.h"
#include "text/bytes.h"
#include "text/encoding.h"

namespace lettora::stores {

// A failure of an Outlook Express reader; the message is meant for the user.
class OeReaderError : public Error {
 public:
  using Error::Error;
};

inline constexpr const char* kNoTextFound = "No text found.";
inline constexpr const char* kNoMessages = "File does not contain any message.";

// What the first four bytes of a file say it is.
enum class OeFileType { Unknown, Oe4, Oe5, Msoe };

// Base of the Outlook Express readers. A reader owns its open store for its whole life: it
// checks and indexes the store when loaded, builds the entries once, and reads header blocks
// and message texts from the store on demand. Entries are handed out as copies. Texts stored
// in the files are 8-bit strings decoded with the legacy code page given at construction;
// message texts are returned as the raw bytes they are.
class OeReader {
 public:
  virtual ~OeReader() = default;
  OeReader(const OeReader&) = delete;
  OeReader& operator=(const OeReader&) = delete;

  // The type of a file by its first four bytes. Throws FileError when it cannot be opened or
  // is shorter than four bytes.
  static OeFileType probe(const std::filesystem::path& path);
  static OeFileType classify(const ByteSource& source);

  // Opens, classifies and checks a store, replacing whatever was loaded before. Throws
  // FileError or OeReaderError. `loaded()` tells whether the store passed the checks (it
  // stays true for a store without messages, which is refused all the same).
  void loadFromFile(const std::filesystem::path& path);
  // The same for a store held by any source, named `fileName`.
  void load(std::unique_ptr<ByteSource> content, std::string fileName);
  // Builds the entries; does nothing unless loaded.
  virtual void readMessages() = 0;
  // Whether the entries built next also list deleted messages whose text is still in the
  // store, marked as deleted. Off at first.
  void setRecoverDeleted(bool recover) { m_recoverDeleted = recover; }

  const std::string& fileName() const { return m_fileName; }
  bool loaded() const { return m_loaded; }
  OeFileType fileType() const { return m_fileType; }
  virtual std::string folderName() const = 0;
  virtual std::size_t messageCount() const = 0;

  // A copy of entry `index`; all zero outside the entries.
  const MessageInfo& msgInfo(std::size_t index) const;
  // The header block of a message: its header lines up to the blank line, the last line ending
  // in CR without its LF; empty when the text holds no blank line. Throws OeReaderError
  // "No text found." for an entry without text.
  virtual Bytes header(std::size_t index) const = 0;
  // The whole raw text of a message, zero bytes included. Throws OeReaderError
  // "No text found." for an entry without text.
  virtual Bytes msg(std::size_t index) const = 0;

  // Lines describing damage the reader worked around while loading, for the user to see.
  const std::vector<std::string>& problems() const { return m_problems; }

 protected:
  explicit OeReader(const text::TextEncoding& legacyEncoding);

  // Checks the content after the base has opened and classified it; may set m_loaded false.
  virtual void loadContent() = 0;

  // The store, read ahead in windows.
  const ByteSource& content() const { return *m_readAhead; }
  // An 8-bit string as text, ended by its first zero byte.
  std::string decodeLegacy(BytesView bytes) const;

  bool m_loaded = false;
  bool m_recoverDeleted = false;
  std::vector<MessageInfo> m_messages;
  std::vector<std::string> m_problems;

 private:
  void reset(std::string fileName);

  const text::TextEncoding* m_legacyEncoding;
  std::unique_ptr<ByteSource> m_content;
  std::unique_ptr<ReadAheadSource> m_readAhead;
  std::string m_fileName;
  OeFileType m_fileType = OeFileType::Unknown;
};

// The bytes before the first zero byte.
BytesView untilZero(BytesView bytes);

// The header block of a raw text: up to and including the CR of its first CR LF CR LF; empty
// when there is none.
Bytes headerBlockOf(BytesView text);

}  // namespace lettora::stores
