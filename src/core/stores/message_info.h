// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "text/date_time.h"

namespace lettora::stores {

// Bits of MessageInfo::flags the list reads; the other bits are kept as stored.
namespace message_flags {
constexpr std::uint32_t kMarked = 0x20;
constexpr std::uint32_t kRead = 0x80;
constexpr std::uint32_t kHasAttachments = 0x4000;
}  // namespace message_flags

// One entry of an Outlook Express store as its reader found it. Texts are UTF-8; a field the
// reader does not fill stays zero or empty, and a new or failed entry is all zero.
struct MessageInfo {
  std::uint64_t address = 0;     // position of the record the entry was read from
  std::uint32_t index = 0;       // the store's own message index
  std::uint32_t flags = 0;       // message_flags and the store's other bits
  std::uint64_t dataOffset = 0;  // position of the message text
  std::string id;
  std::string subject;
  std::string server;
  std::string senderName;
  std::string senderEmail;
  DateTime receivedDate;
  std::string received;  // the "DATE:" header text of an .mbx read without its index file
  std::string receiverName;
  std::string receiverEmail;
  std::string account;
  std::uint64_t size = 0;  // length of the message text in bytes
  std::uint32_t priority = 0;
  // False when the entry's text cannot be fetched (no text stored, or its record could not be
  // read). The entry is listed all the same; asking for its text gives "No text found.".
  bool hasText = false;
  // The message was deleted: no index entry lists it, yet its text is still in the store.
  bool deleted = false;

  friend bool operator==(const MessageInfo&, const MessageInfo&) = default;
};

}  // namespace lettora::stores
