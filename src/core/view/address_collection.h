// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "progress.h"
#include "stores/viewer_node.h"
#include "text/locale.h"
#include "view/program_texts.h"

namespace lettora::view {

// One collected entry, "ADDRESS = NAME", from a text holding one address: the address is the
// text between the first "<" and the next ">" (to the end when no ">" follows), the name the
// text before the "<"; a text without "<" is all address. Both are trimmed, and letters a to
// z are upper-cased (other characters stay as they are).
std::string parseAddressEntry(std::string_view text);

// The distinct e-mail addresses of a store's entries, read from their header summaries.
struct CollectedAddresses {
  std::vector<std::string> entries;  // sorted ignoring case by the collation
  std::string caption;               // "  E-Mail Addresses (%d)"
  bool cancelled = false;            // stopped by the progress; nothing collected
};

// Visits every entry: its Sender (when it has one), else its first From address, with the
// name it was given; then every address of To, CC and BCC, which are split at ";" and at ","
// outside double quotes. An entry is kept when it holds "@", is more than "=" and was not
// kept before (ignoring case). They are sorted by the collation of `locale`.
CollectedAddresses gatherEmail(std::span<const stores::ViewerNode> nodes,
                               const text::Locale& locale, const Progress& progress = {},
                               const TextCatalog& texts = TextCatalog::english());

}  // namespace lettora::view
