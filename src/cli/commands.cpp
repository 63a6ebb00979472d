// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

#include "terminal_width.h"

namespace lettora::cli {

// Returns the subcommand so that the caller can add its own options. The flags are bound to fields
// of the Command, which is held by pointer so that they stay in place as the list grows.
CLI::App& Commands::add(const std::string& name, const std::string& description, Run run,
                        bool printsTable) {
  auto command = std::make_unique<Command>();
  command->app = m_app.add_subcommand(name, description);
  command->app->add_flag("--json", command->json, "Print the result as JSON");
  if (printsTable) {
    command->app->add_flag("--wide", command->wide,
                           "Print the table's cells whole instead of fitting the terminal");
  }
  command->run = std::move(run);
  CLI::App& app = *command->app;
  m_commands.push_back(std::move(command));
  return app;
}

// Needs the command line to be parsed already. Runs the first parsed command in the order added,
// and returns false if there is none.
bool Commands::runChosen(std::ostream& out) const {
  for (const auto& command : m_commands) {
    if (!command->app->parsed()) continue;
    // No width means whole cells; JSON output takes no layout.
    const TextLayout layout{command->wide ? std::nullopt : tableWidth(), writesToTerminal()};
    const std::unique_ptr<Output> output =
        command->json ? makeJsonOutput(out, m_locale) : makeTextOutput(out, layout, m_locale);
    command->run(*output);
    return true;
  }
  return false;
}

}  // namespace lettora::cli
