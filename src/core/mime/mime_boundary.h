// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <random>

#include "text/bytes.h"

namespace lettora::mime {

// A new multipart boundary: 34 random letters and digits, two adjacent ones of which are
// replaced by "=_". Neither base64 nor quoted-printable content can hold "=_", so the boundary
// never occurs inside an encoded part.
Bytes newMimeBoundary();
Bytes newMimeBoundary(std::mt19937& random);

}  // namespace lettora::mime
