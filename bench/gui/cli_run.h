// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>

#include <cstdio>
#include <string>
#include <vector>

namespace lettora::bench {

// What one run of lettora-cli took: its wall time and its peak resident memory.
struct CliRun {
  double seconds = 0;
  long peakKb = 0;
};

// Runs lettora-cli with `arguments`, its output thrown away.
inline CliRun runCli(const char* cli, const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(cli)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  QElapsedTimer clock;
  clock.start();
  std::fflush(stdout);  // the child must not print what the parent has buffered
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    execv(cli, argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return {clock.nsecsElapsed() / 1e9, usage.ru_maxrss};
}

}  // namespace lettora::bench
