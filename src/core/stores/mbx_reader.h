// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "stores/oe_reader.h"

namespace lettora::stores {

// Reads an Outlook Express 4 mailbox (.mbx) and, when there is one beside it, its index file
// (.idx). The mailbox holds the messages back to back, each after a 16-byte header that begins
// with a marker; the walk finds every message even where stored sizes are wrong. The entries
// come from the index file, each record matched to the message whose text begins where it
// says, and for messages without a record from their header blocks. A message that a sound
// index file has no record of was deleted; it can be marked so.
class MbxReader : public OeReader {
 public:
  explicit MbxReader(const text::TextEncoding& legacyEncoding = text::encodingForCodePage(1252));

  // The index file of a mailbox: the mailbox's path with the extension ".idx", in any case,
  // whatever kind of file is there.
  static std::optional<std::filesystem::path> indexFileFor(const std::filesystem::path& mailbox);

  // Builds the entries from the index file beside the mailbox, and from the messages' header
  // blocks where it has no usable record; an index file that cannot be read is reported.
  void readMessages() override;
  // The same with the index file's content given (nullptr: there is none).
  void readMessagesWithIndex(const ByteSource* index);

  // The mailbox's file name without folder and extension.
  std::string folderName() const override;
  // The number of messages found in the mailbox.
  std::size_t messageCount() const override;
  Bytes header(std::size_t index) const override;
  Bytes msg(std::size_t index) const override;

 protected:
  void loadContent() override;

 private:
  struct Message {
    std::uint32_t id = 0;      // the message number of its header
    std::uint64_t start = 0;   // position of the text's first byte
    std::uint64_t length = 0;  // stored length, cut where the next message or the file begins
  };

  void walkMessages();
  bool hasMarkerAt(std::uint64_t position) const;
  std::optional<std::uint64_t> findMarker(std::uint64_t from) const;
  Bytes readRawHeader(const Message& message) const;
  bool readIndex(const ByteSource& indexFile, std::vector<bool>& indexed,
                 std::vector<MessageInfo>& strays);
  void placeUnmarkedMessages(std::vector<MessageInfo>& records, std::vector<bool>& indexed);
  MessageInfo infoFromHeaderBlock(std::size_t index) const;
  const Message& messageWithText(std::size_t index) const;

  std::vector<Message> m_found;
};

}  // namespace lettora::stores
