// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace lettora::view {

// What a message window shows of a body text (bodyText) in its two body tabs.
struct BodyViews {
  std::string plain;  // the text of the " Plain " tab
  std::string html;   // the document the " HTML " tab loads
};

// The body text is trimmed and split at its HTML start (the first "<!DOCTYPE", else the first
// "<html", ignoring case). Text before that start is shown as it is in " Plain " (line breaks,
// blank lines and text in angle brackets kept) and, when there is no HTML at all, as escaped
// text with its line breaks in " HTML ". The HTML from its start is loaded unchanged; when the
// body starts with it, " Plain " shows its rendered text with runs of empty lines shortened.
BodyViews bodyViews(std::string_view bodyText);

// Text as HTML that shows it literally: markup characters escaped, each line break a <br/>.
std::string textAsHtml(std::string_view text);

}  // namespace lettora::view
