// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>

#include <ostream>

#include "output.h"

namespace lettora::cli {

// The found stores as a JSON object: "stores", the nodes of every kind with their kind ("oe",
// "folder", "mbox"), name, path, size, time stamp and children, and "information".
nlohmann::ordered_json foundStoresJson(const FoundStores& found);

// The found stores as indented trees under a heading per kind; chosen nodes show size, time
// stamp (in `locale`) and path. The information lines follow.
void printFoundStores(std::ostream& out, const FoundStores& found, const text::Locale& locale);

}  // namespace lettora::cli
