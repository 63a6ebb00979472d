// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>

namespace lettora::cli {

// The number of columns the text table may take: COLUMNS when it holds a positive number
// (so that a script or a test can choose it), else the width of the terminal standard output
// is written to; no limit when it is no terminal.
std::optional<std::size_t> tableWidth();

// Whether standard output is a terminal.
bool writesToTerminal();

}  // namespace lettora::cli
