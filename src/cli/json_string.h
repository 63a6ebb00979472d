// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace lettora::cli {

// Appends `value` as a JSON string, quotes included, exactly as nlohmann's dump writes it with
// UTF-8 kept: control characters, quotes and backslashes escaped, malformed UTF-8 replaced by
// U+FFFD.
void appendJsonString(std::string& out, std::string_view value);

// The same, written to a stream in pieces: a text as large as a message is not copied whole.
void writeJsonString(std::ostream& out, std::string_view value);

}  // namespace lettora::cli
