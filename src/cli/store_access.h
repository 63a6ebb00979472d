// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>
#include <string>

#include "stores/store_path.h"
#include "view/store_window.h"

namespace lettora::cli {

// The STORE argument and the options of every command that opens a store.
struct StoreArgs {
  std::string store;
  std::string kind;  // --kind; empty to classify the path as the main window does
  bool noAttachments = false;
  bool recover = false;  // --recover: look for deleted messages
  std::string codepage = "windows-1252";
  unsigned threads = 0;  // --threads; 0: one per core
};

void addStoreArgs(CLI::App& command, StoreArgs& args);

// What the path opens as: --kind, or the path's classification. Throws lettora::Error when
// a store does not exist as its kind needs ("File %s does not exist.") or the path is of no
// kind the program reads ("File is not in supported format.").
stores::PathKind storePathKind(const StoreArgs& args);

// A store window with a store of kind `kind` (not a single message file) open; the lines of
// its information panel go to `problems`. Throws lettora::Error; UsageError for an unknown
// code page. The store lists and sorts by `locale`.
std::unique_ptr<view::StoreWindow> openStore(const StoreArgs& args, stores::PathKind kind,
                                             std::ostream& problems, const text::Locale& locale);

}  // namespace lettora::cli
