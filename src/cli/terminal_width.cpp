// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal_width.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace lettora::cli {

// Picks a column limit from COLUMNS or, failing that, from the terminal. "80" is taken, while
// "80x", "0" and an empty value fall through to the terminal query.
std::optional<std::size_t> tableWidth() {
  if (const char* columns = std::getenv("COLUMNS")) {
    const std::string_view text(columns);
    std::size_t width = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
    if (error == std::errc{} && end == text.data() + text.size() && width > 0) return width;
  }
  winsize size{};
  // A terminal may report 0 columns when its size is unknown, which counts as no limit.
  if (writesToTerminal() && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return size.ws_col;
  }
  return std::nullopt;
}

bool writesToTerminal() {
  return ::isatty(STDOUT_FILENO) == 1;
}

}  // namespace lettora::cli
