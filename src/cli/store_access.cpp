// SPDX-License-Identifier: GPL-3.0-or-later
#include "store_access.h"

#include <charconv>
#include <filesystem>

#include "commands.h"
#include "error.h"
#include "text/charsets.h"

namespace lettora::cli {
namespace {

stores::StoreKind storeKindOf(stores::PathKind kind) {
  switch (kind) {
    case stores::PathKind::OutlookExpress:
      return stores::StoreKind::OutlookExpress;
    case stores::PathKind::EmlFolder:
      return stores::StoreKind::EmlFile;
    case stores::PathKind::Mbox:
      return stores::StoreKind::MboxMessage;
    case stores::PathKind::EmlFile:
    case stores::PathKind::None:
      break;
  }
  throw Error("File is not in supported format.");
}

// A charset name ("windows-1251", "koi8-r") or a code page number ("1251").
const text::TextEncoding& legacyEncodingNamed(const std::string& name) {
  int codePage = text::codePageForCharset(name);
  if (codePage == 0) {
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), codePage);
    if (error != std::errc{} || end != name.data() + name.size() || codePage <= 0)
      throw UsageError("--codepage: unknown code page \"" + name + "\"");
  }
  return text::encodingForCodePage(codePage);
}

}  // namespace

void addStoreArgs(CLI::App& command, StoreArgs& args) {
  command.add_option("STORE", args.store, "Store file or folder, or a single .eml file")
      ->required();
  command.add_option("--kind", args.kind, "Open the path as this kind of store")
      ->check(CLI::IsMember({"oe", "folder", "mbox", "eml"}));
  command.add_flag("--no-attachments", args.noAttachments,
                   "Do not evaluate attachment presence while listing");
  command
      .add_option("--codepage", args.codepage, "Code page of the texts in Outlook Express files")
      ->capture_default_str();
}

stores::PathKind storePathKind(const StoreArgs& args) {
  const auto kind =
      args.kind.empty() ? stores::classifyPath(args.store) : *stores::pathKindFromName(args.kind);
  if (kind == stores::PathKind::None) throw Error("File is not in supported format.");
  // A single message file reports a missing file when it is read.
  if (kind != stores::PathKind::EmlFile) stores::requireExistingPath(args.store, kind);
  return kind;
}

std::unique_ptr<stores::Store> openStore(const StoreArgs& args, stores::PathKind kind,
                                         std::ostream& problems) {
  stores::StoreOptions options;
  options.evaluateAttachments = !args.noAttachments;
  options.legacyEncoding = &legacyEncodingNamed(args.codepage);
  auto store = std::make_unique<stores::Store>(options);
  // Entries and source lines name the store by its full path, as the main window's do.
  store->openFile(std::filesystem::absolute(args.store), storeKindOf(kind));
  for (const std::string& problem : store->problems()) problems << problem << '\n';
  return store;
}

const stores::ViewerNode& entryByNumber(const stores::Store& store, int number) {
  for (const stores::ViewerNode& node : store.entries()) {
    if (static_cast<std::int64_t>(node.index) + 1 == number) return node;
  }
  throw Error("Entry " + std::to_string(number) + " does not exist.");
}

}  // namespace lettora::cli
