// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "output.h"

namespace lettora::cli {

// Arguments that parse but do not fit together; reported like a parse error (exit code 2).
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command that has already reported what went wrong, and ends with exit code 1 without
// another line.
class ReportedFailure : public std::exception {};

// The subcommands of the program. Each one gets the --json flag and, when it runs, the output
// that flag chose; one that prints the list's table also gets --wide.
class Commands {
 public:
  using Run = std::function<void(Output&)>;

  // Every command prints and sorts in `locale`, which must outlive the commands.
  Commands(CLI::App& app, const text::Locale& locale) : m_app(app), m_locale(locale) {}

  // The new subcommand, for adding its own arguments; `run` is called when it was chosen.
  CLI::App& add(const std::string& name, const std::string& description, Run run,
                bool printsTable = false);

  // Runs the chosen subcommand, printing to `out`; false when none was chosen.
  bool runChosen(std::ostream& out) const;

 private:
  struct Command {
    CLI::App* app = nullptr;
    bool json = false;
    bool wide = false;
    Run run;
  };

  CLI::App& m_app;
  const text::Locale& m_locale;
  std::vector<std::unique_ptr<Command>> m_commands;  // stable addresses for the flags
};

// show and source: one message of a store, parsed or as raw text.
void addMessageCommands(Commands& commands);
// list: the entries of a store.
void addListCommand(Commands& commands);
// filter and addresses: the store window's filter bar and address collection.
void addStoreWindowCommands(Commands& commands);
// save: the store window's "Save" submenu.
void addSaveCommand(Commands& commands);
// stores: the mail stores the store browser finds for the current user.
void addStoresCommand(Commands& commands);

}  // namespace lettora::cli
