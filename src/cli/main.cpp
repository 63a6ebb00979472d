// SPDX-License-Identifier: GPL-3.0-or-later
// lettora-cli: the store viewer's capabilities from the shell.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

#include "commands.h"
#include "text/locale.h"
#include "visible_text.h"

int main(int argc, char** argv) {
  // Problem lines and errors quote subjects and file names: none of their control characters
  // reaches the terminal raw.
  const lettora::cli::VisibleStream visibleErrors(std::cerr);
  // Dates, sizes and the order of texts follow the user's locale; nothing else depends on it.
  const lettora::text::Locale locale = lettora::text::Locale::fromEnvironment();

  CLI::App app{"Reads Outlook Express, Thunderbird and EML mail stores without changing them.",
               "lettora-cli"};
  app.set_version_flag("--version", std::string("lettora-cli ") + LETTORA_VERSION);
  app.require_subcommand(0, 1);
  lettora::cli::Commands commands(app, locale);
  lettora::cli::addMessageCommands(commands);
  lettora::cli::addListCommand(commands);
  lettora::cli::addStoreWindowCommands(commands);
  lettora::cli::addSaveCommand(commands);
  lettora::cli::addStoresCommand(commands);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 gives --help and --version exit code 0; every real usage error becomes 2.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  try {
    if (!commands.runChosen(std::cout)) std::cout << app.help();
  } catch (const lettora::cli::UsageError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  } catch (const lettora::cli::ReportedFailure&) {
    return 1;
  } catch (const std::exception& e) {
    // lettora::Error carries the user's text; anything else (a full disk, no memory) is
    // reported the same way.
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
