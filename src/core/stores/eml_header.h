// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "text/date_time.h"

namespace lettora::stores {

// The header summary of one list node, from which the list draws its columns. Texts are UTF-8.
struct EmlHeader {
  std::string date;  // the message date as display text
  DateTime timestamp;
  std::string from;     // the From addresses
  std::string sender;   // the Sender address
  std::string replyTo;  // the Reply-To addresses
  std::string sendTo;   // the To addresses
  std::string cc;       // the CC addresses
  std::string bcc;      // the BCC addresses
  std::string subject;
  std::uint32_t priority = 0;  // 1 high, 5 low, anything else none
  std::string contentTransferEncoding;
  std::int64_t size = 0;  // size of the entry as its kind defines it
  bool attachments = false;
  bool read = false;

  friend bool operator==(const EmlHeader&, const EmlHeader&) = default;
};

}  // namespace lettora::stores
