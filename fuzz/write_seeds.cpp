// SPDX-License-Identifier: GPL-3.0-or-later
// Writes seed inputs for the store readers' fuzz targets with the test fixture builders:
//   write_fuzz_seeds DIR   fills DIR/dbx, DIR/dbx_recovery, DIR/dbx_folders, DIR/mbx and
//   DIR/mbox.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "fixtures/byte_writer.h"
#include "fixtures/dbx_writer.h"
#include "fixtures/mbox_writer.h"
#include "fixtures/mbx_writer.h"

namespace {

using namespace lettora;

// Creates the missing folders first, as opening a stream does not. Binary mode keeps line ends and
// other bytes exactly as the builders made them.
void save(const std::filesystem::path& path, BytesView bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Bytes textOf(int i) {
  return "From: a" + std::to_string(i) + "@b.example\r\nSubject: Seed " + std::to_string(i) +
         "\r\n\r\nBody\r\n";
}

// Writes the same six messages as two files that differ only in entries per node, and the first
// message alone as a third.
void writeDbxSeeds(const std::filesystem::path& folder) {
  std::vector<fixtures::DbxMessage> messages;
  for (int i = 0; i < 6; ++i) {
    fixtures::DbxMessage message;
    // Message 4 has no text, so the reader also meets an entry with an empty message.
    message.text = i == 4 ? Bytes() : textOf(i);
    message.index = i;
    message.flags = 0x80;
    // The byte E9 followed by a digit is not valid UTF-8, so the reader has to convert the subject
    // to pass checkEntries.
    message.subject = "Seed \xE9" + std::to_string(i);
    message.senderName = "Sender";
    message.receivedFileTime = 132'000'000'000'000'000ULL;
    message.directNumbers = i % 2 == 1;
    // Sizes run from 8 for message 0 to 48 for message 5, while a text is 45 bytes long, so they
    // lie both far below and just above the text length.
    message.blockSize = 8 + 8 * i;
    messages.push_back(message);
  }
  fixtures::DbxOptions flat;
  save(folder / "flat.dbx", fixtures::writeDbx(messages, flat).bytes);
  fixtures::DbxOptions deep;
  deep.entriesPerNode = 1;
  save(folder / "deep.dbx", fixtures::writeDbx(messages, deep).bytes);
  save(folder / "one.dbx", fixtures::writeDbx({messages[0]}, flat).bytes);
}

// Deleted messages whose blocks are left: one whole, one cut by a later message's block, one
// whose chain loops.
void writeDbxRecoverySeeds(const std::filesystem::path& folder) {
  std::vector<fixtures::DbxMessage> messages;
  for (int i = 0; i < 7; ++i) {
    fixtures::DbxMessage message;
    message.text = textOf(i) + "and a second line of the body\r\n";
    // Each text is 76 bytes long, more than one block of 24, which gives chains that can be cut or
    // looped.
    message.blockSize = 24;
    // Messages 1, 3 and 5 are deleted, with listed ones between them.
    message.deleted = i % 2 == 1;
    messages.push_back(message);
  }
  fixtures::DbxFile file = fixtures::writeDbx(messages);
  // Saved before the damage, because the steps below change the same bytes in place.
  save(folder / "whole.dbx", file.bytes);
  // Message 3 loses a block to message 4; message 1 is left whole.
  fixtures::reuseBlock(file, 3, 1, 4);
  const auto& looping = file.blocks[5];
  // Points the last block of message 5 back at its first, so a reader that follows the chain
  // without a check would never reach an end.
  fixtures::put32(file.bytes, looping.back() + fixtures::dbx_layout::kBlockNext,
                  fixtures::position32(looping.front()));
  save(folder / "damaged.dbx", file.bytes);
}

void writeDbxFolderSeeds(const std::filesystem::path& folder) {
  // The second number names the parent: 5 lies under 4, 4 under 1 and 1 under 0. The parent of 0
  // matches no record, which makes it the root.
  const std::vector<fixtures::DbxFolderRecord> folders = {{0, 0xFFFFFFFF, "Outlook Express", ""},
                                                          {1, 0, "Local Folders", ""},
                                                          {4, 1, "Inbox", "Inbox.dbx"},
                                                          {5, 4, "Old \xE9", "Old.dbx"}};
  save(folder / "folders.dbx", fixtures::writeDbxFolderList(folders).bytes);
}

void writeMbxSeeds(const std::filesystem::path& folder) {
  std::vector<fixtures::MbxMessage> messages;
  for (int i = 0; i < 4; ++i) {
    fixtures::MbxMessage message;
    // Message 2 is empty, and the free space grows from 0 to 12 bytes, so the distance between
    // messages varies.
    message.text = i == 2 ? Bytes() : textOf(i);
    message.freeSpace = 4 * i;
    message.subject = "Seed \xE9" + std::to_string(i);
    message.senderEmail = "a@b.example";
    message.account = "Home";
    messages.push_back(message);
  }
  const fixtures::MbxFiles files = fixtures::writeMbx(messages);
  // The fuzz input: the mailbox's length, the mailbox, the index file.
  Bytes withIndex;
  fixtures::append32(withIndex, static_cast<std::uint32_t>(files.mailbox.size()));
  // Taken while `withIndex` holds only the four length bytes. With nothing after the mailbox, the
  // fuzz target reads it without an index.
  const Bytes withoutIndex = withIndex + files.mailbox;
  withIndex += files.mailbox + files.index;
  save(folder / "with-index", withIndex);
  save(folder / "without-index", withoutIndex);
}

void writeMboxSeeds(const std::filesystem::path& folder) {
  const Bytes multipart =
      "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"b\"\n\n--b\n\nhi\n--b\n"
      "Content-Type: application/octet-stream\nContent-Transfer-Encoding: base64\n\nQUJD\n--b--\n";
  std::vector<fixtures::MboxMessage> thunderbird;
  std::vector<fixtures::MboxMessage> classic;
  for (int i = 0; i < 3; ++i) {
    // The body line starting with "From " resembles a separator, which tests that the scan does
    // not split a message there.
    const Bytes text = "From: a@b.example\nSubject: Seed " + std::to_string(i) +
                       "\n\nFrom the body\n" + (i == 1 ? multipart : Bytes());
    thunderbird.push_back(fixtures::thunderbirdMessage(text, i, i == 1 ? 0x10000000 : 0));
    classic.push_back(fixtures::classicMessage(text));
  }
  save(folder / "thunderbird", fixtures::writeMbox(thunderbird).bytes);
  save(folder / "thunderbird-crlf", fixtures::writeMbox(thunderbird, "\r\n").bytes);
  save(folder / "classic", fixtures::writeMbox(classic).bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_fuzz_seeds DIR\n";
    return 2;
  }
  // Each target gets its own folder, as the input forms differ; the mbx seeds, for example, start
  // with a length.
  const std::filesystem::path root = argv[1];
  writeDbxSeeds(root / "dbx");
  writeDbxRecoverySeeds(root / "dbx_recovery");
  writeDbxFolderSeeds(root / "dbx_folders");
  writeMbxSeeds(root / "mbx");
  writeMboxSeeds(root / "mbox");
  return 0;
}
