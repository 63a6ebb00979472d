// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <memory>

#include "commands.h"
#include "message_source.h"
#include "mime/message.h"
#include "view/message_presentation.h"

namespace lettora::cli {
namespace {

// Parses the message whole, as a message window does, with images not yet allowed. Damage the
// reader skipped goes to stderr as "source: problem"; the command still succeeds.
void show(const MessageAddress& address, Output& output) {
  RawMessage raw = fetchMessage(address, output.locale());
  mime::Message message;
  message.loadFromText(raw.text, false);
  // The parsed message holds what is shown; the text may be as large as the message.
  raw.text.clear();
  raw.text.shrink_to_fit();
  for (const std::string& problem : message.problems()) {
    std::cerr << raw.sourceLine << ": " << problem << '\n';
  }
  const view::MessagePresentation presentation =
      view::presentMessage(message, raw.size, false, output.locale());
  output.message({message, presentation});
}

}  // namespace

void addMessageCommands(Commands& commands) {
  auto showAddress = std::make_shared<MessageAddress>();
  addMessageAddress(commands.add("show", "Show one message as a message window shows it",
                                 [showAddress](Output& output) { show(*showAddress, output); }),
                    *showAddress);

  auto sourceAddress = std::make_shared<MessageAddress>();
  addMessageAddress(commands.add("source", "Print the text of one message byte for byte",
                                 [sourceAddress](Output& output) {
                                   output.source(fetchMessage(*sourceAddress, output.locale()));
                                 }),
                    *sourceAddress);
}

}  // namespace lettora::cli
