// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <ostream>
#include <vector>

#include "output.h"

namespace lettora::cli {

// Appends one entry as a JSON object: the node's fields, the list's cell texts and rules, and
// the Outlook Express record (null for other kinds); cells in the form of `locale`.
void appendEntryJson(std::string& out, const view::ListedEntry& entry, const text::Locale& locale);

// The visible text columns of the list as an aligned table with a header line. With a
// `lineWidth`, the From, Subject and To cells are cut with "…" so that lines fit it.
void printEntryTable(std::ostream& out, const std::vector<view::ListedEntry>& entries,
                     std::optional<std::size_t> lineWidth, const text::Locale& locale);

}  // namespace lettora::cli
