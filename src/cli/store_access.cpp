// SPDX-License-Identifier: GPL-3.0-or-later
#include "store_access.h"

#include <filesystem>

#include "commands.h"
#include "error.h"
#include "text/charsets.h"

namespace lettora::cli {
namespace {

// A charset name ("windows-1251", "koi8-r") or a code page number ("1251").
const text::TextEncoding& legacyEncodingNamed(const std::string& name) {
  // An unknown name comes back as null and becomes a UsageError, which main turns into exit code
  // 2.
  const text::TextEncoding* encoding = text::encodingNamed(name);
  if (encoding == nullptr) throw UsageError("--codepage: unknown code page \"" + name + "\"");
  return *encoding;
}

}  // namespace

// The options are bound to the fields of `args` by reference, so `args` must outlive the parsing.
// A field whose option is not given keeps its default.
void addStoreArgs(CLI::App& command, StoreArgs& args) {
  command.add_option("STORE", args.store, "Store file or folder, or a single .eml file")
      ->required();
  // storePathKind dereferences the lookup of this name without a test, so each name accepted here
  // must be one that pathKindFromName knows.
  command.add_option("--kind", args.kind, "Open the path as this kind of store")
      ->check(CLI::IsMember({"oe", "folder", "mbox", "eml"}));
  command.add_flag("--no-attachments", args.noAttachments,
                   "Do not evaluate attachment presence while listing");
  command.add_flag("--recover", args.recover,
                   "Look for deleted messages still in the store and list them, marked deleted");
  command
      .add_option("--codepage", args.codepage, "Code page of the texts in Outlook Express files")
      ->capture_default_str();
  // 0 cannot be typed; it remains the default that stands for one thread per core.
  command
      .add_option("--threads", args.threads,
                  "Threads that parse entries while listing and filtering (default: one per core)")
      ->check(CLI::Range(1u, 1024u));
}

stores::PathKind storePathKind(const StoreArgs& args) {
  const auto kind =
      args.kind.empty() ? stores::classifyPath(args.store) : *stores::pathKindFromName(args.kind);
  // The kind is tested before the path's existence, as the existence test depends on the kind.
  if (kind == stores::PathKind::None) throw Error("File is not in supported format.");
  // A single message file reports a missing file when it is read.
  if (kind != stores::PathKind::EmlFile) stores::requireExistingPath(args.store, kind);
  return kind;
}

// Turns the arguments into store options, opens the store and reports on it. Problem lines do not
// stop the command: they are written to `problems` and the window is still returned to the caller,
// who owns it.
std::unique_ptr<view::StoreWindow> openStore(const StoreArgs& args, stores::PathKind kind,
                                             std::ostream& problems, const text::Locale& locale) {
  stores::StoreOptions options;
  options.evaluateAttachments = !args.noAttachments;
  options.recoverDeleted = args.recover;
  options.legacyEncoding = &legacyEncodingNamed(args.codepage);
  // The options hold the address of the locale, not a copy; the one main creates lives for the
  // whole run.
  options.locale = &locale;
  options.threads.count = args.threads;
  // A kind without a matching store kind is refused before a window is built.
  const std::optional<stores::StoreKind> storeKind = stores::storeKindOf(kind);
  if (!storeKind) throw Error("File is not in supported format.");
  auto window = std::make_unique<view::StoreWindow>(options);
  // Entries and source lines name the store by its full path, as the main window's do.
  window->openFile(std::filesystem::absolute(args.store), *storeKind);
  // The problems and the count of deleted messages are read after openFile, once there is a store
  // to ask.
  for (const std::string& problem : window->store().problems()) problems << problem << '\n';
  if (const std::size_t deleted = window->list().deletedCount(); deleted > 0)
    problems << window->texts().compose(view::TextId::DeletedFound, {std::to_string(deleted)})
             << '\n';
  return window;
}

}  // namespace lettora::cli
