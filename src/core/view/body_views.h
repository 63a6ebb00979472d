// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lettora::view {

// What one body tab shows of a body text (bodyText): a part of the body text itself, which
// must outlive the view, or a text made from it. A body may be as large as the message, so a
// tab that shows it as it stands does not copy it, and each tab's text is made only when that
// tab is shown.
class BodyView {
 public:
  static BodyView partOf(std::string_view bodyText) { return BodyView(bodyText, std::nullopt); }
  static BodyView madeText(std::string text) { return BodyView({}, std::move(text)); }

  std::string_view text() const { return m_made ? std::string_view(*m_made) : m_part; }

 private:
  BodyView(std::string_view part, std::optional<std::string> made)
      : m_part(part), m_made(std::move(made)) {}

  std::string_view m_part;
  std::optional<std::string> m_made;
};

// The body text is trimmed and split at its HTML start (the first "<!DOCTYPE", else the first
// "<html", ignoring case). Text before that start is shown as it is in " Plain " (line breaks,
// blank lines and text in angle brackets kept) and, when there is no HTML at all, as escaped
// text with its line breaks in " HTML ". The HTML from its start is loaded unchanged; when the
// body starts with it, " Plain " shows its rendered text with runs of empty lines shortened.
BodyView plainView(std::string_view bodyText);
BodyView htmlView(std::string_view bodyText);

// Text as HTML that shows it literally: markup characters escaped, each line break a <br/>.
std::string textAsHtml(std::string_view text);

}  // namespace lettora::view
