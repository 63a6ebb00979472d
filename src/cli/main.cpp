// SPDX-License-Identifier: GPL-3.0-or-later
// lettora-cli: the store viewer's capabilities from the shell.
#include <CLI/CLI.hpp>

#include <iostream>

#include "error.h"

int main(int argc, char** argv) {
  CLI::App app{"Reads Outlook Express, Thunderbird and EML mail stores without changing them.",
               "lettora-cli"};
  app.set_version_flag("--version", std::string("lettora-cli ") + LETTORA_VERSION);
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 gives --help and --version exit code 0; every real usage error becomes 2.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  try {
    if (app.get_subcommands().empty()) {
      std::cout << app.help();
    }
  } catch (const lettora::Error& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
