// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the demo messages as an Outlook Express 4 mailbox and its index, DIR/Inbox.mbx and
// DIR/Inbox.idx, for the checks of the installed file types:
//   lettora-oe4-mailbox DIR
#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

#include "fixtures/demo_store.h"
#include "fixtures/file_write.h"
#include "fixtures/mbx_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lettora-oe4-mailbox DIR\n";
    return 2;
  }
  try {
    std::vector<lettora::fixtures::MbxMessage> messages;
    for (const auto& demo : lettora::fixtures::demoMessages()) {
      lettora::fixtures::MbxMessage message;
      message.text = demo.text;
      message.subject = demo.subject;
      messages.push_back(message);
    }
    const auto files = lettora::fixtures::writeMbx(messages);
    const std::filesystem::path folder = argv[1];
    lettora::fixtures::writeFile(folder / "Inbox.mbx", files.mailbox);
    lettora::fixtures::writeFile(folder / "Inbox.idx", files.index);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
