// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace lettora::view {

// The text a browser shows for an HTML document or fragment (UTF-8): tags dropped, entities
// decoded, white space collapsed outside preformatted elements, script and style content and
// the document head left out, a line break at <br> and where a block ends, a blank line around
// paragraphs and headings, a tab between table cells. Line breaks are CR LF; the result is not
// trimmed.
std::string htmlToPlainText(std::string_view html);

}  // namespace lettora::view
