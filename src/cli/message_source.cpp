// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_source.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "commands.h"
#include "error.h"
#include "text/strings.h"

namespace lettora::cli {
namespace {

// The kind a path is opened as, as the main window classifies it: "oe", "folder", "mbox" or
// "eml"; --kind overrides.
std::string storeKind(const MessageAddress& address) {
  if (!address.kind.empty()) return address.kind;
  const std::filesystem::path path(address.store);
  const std::string extension = text::toLowerAscii(path.extension().string());
  if (extension == ".dbx" || extension == ".mbx") return "oe";
  if (extension == ".eml") return "eml";
  if (std::filesystem::is_directory(path)) return "folder";
  return "mbox";
}

// A single .eml file: its bytes, its full path as the source line, its size.
RawMessage readMessageFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file)) {
    throw Error("Cannot load message from file " + file.string());
  }
  RawMessage raw;
  raw.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  raw.sourceLine = std::filesystem::absolute(file).string();
  raw.size = raw.text.size();
  return raw;
}

}  // namespace

void addMessageAddress(CLI::App& command, MessageAddress& address) {
  command.add_option("STORE", address.store, "Store file or folder, or a single .eml file")
      ->required();
  command.add_option("NUMBER", address.number, "Entry number (the list's \"#\" column)")
      ->check(CLI::PositiveNumber);
  command.add_option("--kind", address.kind, "Open the path as this kind of store")
      ->check(CLI::IsMember({"oe", "folder", "mbox", "eml"}));
}

RawMessage fetchMessage(const MessageAddress& address) {
  if (storeKind(address) != "eml") throw Error("File is not in supported format.");
  if (address.number) throw UsageError("A single message file has no entry NUMBER.");
  return readMessageFile(address.store);
}

}  // namespace lettora::cli
