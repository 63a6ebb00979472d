// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mime/message.h"
#include "text/locale.h"

namespace lettora::view {

// The header fields a message window shows above the body.
struct MessageFields {
  std::string subject;
  std::string from;             // the From list's display forms joined with ", "
  std::vector<std::string> to;  // one display form per address
  std::vector<std::string> cc;
  std::vector<std::string> bcc;
  std::string timestamp;
  std::string size;  // of the message as stored
};

// The timestamp in the form of `locale`.
MessageFields messageFields(const mime::Message& message, std::uint64_t size,
                            const text::Locale& locale);

}  // namespace lettora::view
