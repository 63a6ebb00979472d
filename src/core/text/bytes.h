// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace lettora {

// Raw octets as read from a file or a message, not yet known to be text. Text in the core is
// UTF-8 in std::string; bytes become text only through the encodings of core/text.
using Bytes = std::string;
using BytesView = std::string_view;

}  // namespace lettora
