// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>
#include <string>

#include "stores/store.h"
#include "stores/store_path.h"
#include "stores/viewer_node.h"

namespace lettora::cli {

// The STORE argument and the options of every command that opens a store.
struct StoreArgs {
  std::string store;
  std::string kind;  // --kind; empty to classify the path as the main window does
  bool noAttachments = false;
  std::string codepage = "windows-1252";
};

void addStoreArgs(CLI::App& command, StoreArgs& args);

// What the path opens as: --kind, or the path's classification. Throws lettora::Error when
// a store does not exist as its kind needs ("File %s does not exist.") or the path is of no
// kind the program reads ("File is not in supported format.").
stores::PathKind storePathKind(const StoreArgs& args);

// Opens a store of kind `kind` (not a single message file) and prints the lines of its
// information panel to `problems`. Throws lettora::Error; UsageError for an unknown code page.
std::unique_ptr<stores::Store> openStore(const StoreArgs& args, stores::PathKind kind,
                                         std::ostream& problems);

// The entry whose "#" column shows `number`. Throws lettora::Error when there is none.
const stores::ViewerNode& entryByNumber(const stores::Store& store, int number);

}  // namespace lettora::cli
