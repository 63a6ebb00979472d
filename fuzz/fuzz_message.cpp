// SPDX-License-Identifier: GPL-3.0-or-later
// Loads arbitrary bytes as a message, keeping attachments in files and only counting them,
// then writes what was read and loads that again. Body text must be valid UTF-8, and every
// part's parent must be an earlier part. Writing may refuse with a lettora::Error (a BinHex
// attachment without a file name), never otherwise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "error.h"
#include "mime/message.h"
#include "text/utf8.h"

namespace {

void check(const lettora::mime::Message& message) {
  for (const auto& line : message.body()) {
    if (!lettora::text::isValidUtf8(line)) std::abort();
  }
  const auto& parts = message.messageParts();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const int parent = parts[i]->parentPart();
    if (parent < -1 || parent >= static_cast<int>(i)) std::abort();
    if (const auto* text = dynamic_cast<const lettora::mime::TextPart*>(parts[i].get())) {
      for (const auto& line : text->body()) {
        if (!lettora::text::isValidUtf8(line)) std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lettora;
  const BytesView input(reinterpret_cast<const char*>(data), size);
  static mime::Message message;
  for (const auto mode : {mime::AttachmentContent::Keep, mime::AttachmentContent::Count}) {
    message.setAttachmentContent(mode);
    message.loadFromText(input, false);
    check(message);
    std::ostringstream written;
    try {
      message.saveToStream(written, false);
    } catch (const lettora::Error&) {
      continue;
    }
    message.loadFromText(written.str(), false);
    check(message);
  }
  return 0;
}
