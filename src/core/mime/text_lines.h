// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "text/bytes.h"
#include "text/encoding.h"

namespace lettora::mime {

// The bytes as text in `encoding`, split into lines at CR LF, CR or LF; a final line break
// adds no empty line.
std::vector<std::string> decodeBytesToLines(BytesView bytes, const text::TextEncoding& encoding);

// Deletes the last line when it is empty (once).
void removeLastEmptyLine(std::vector<std::string>& lines);

}  // namespace lettora::mime
