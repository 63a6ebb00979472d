// SPDX-License-Identifier: GPL-3.0-or-later
// Drives what a message window computes (body text, both body views, attachment names) over
// messages read from arbitrary bytes, and the HTML-to-text rendering over the bytes themselves.
// Rendered text must always be valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "mime/message.h"
#include "text/utf8.h"
#include "view/html_to_text.h"
#include "view/message_presentation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lettora;
  const BytesView input(reinterpret_cast<const char*>(data), size);

  if (!text::isValidUtf8(view::htmlToPlainText(input))) std::abort();

  mime::Message message;
  message.loadFromText(input, false);
  for (const bool images : {false, true}) {
    const view::MessagePresentation shown =
        view::presentMessage(message, size, images, text::Locale::classic());
    if (!text::isValidUtf8(view::plainView(shown.bodyText).text())) std::abort();
    view::htmlView(shown.bodyText);
  }
  return 0;
}
