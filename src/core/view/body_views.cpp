// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/body_views.h"

#include "text/strings.h"
#include "view/html_to_text.h"

namespace lettora::view {
namespace {

std::size_t htmlStart(std::string_view body) {
  const std::size_t doctype = text::findIgnoreCaseAscii(body, "<!DOCTYPE");
  return doctype != std::string_view::npos ? doctype : text::findIgnoreCaseAscii(body, "<html");
}

// The rendered text of a whole HTML body, with the empty lines that block edges pile up
// shortened: four line breaks in a row become two, then three in a row become one.
std::string renderedText(std::string_view html) {
  std::string plain(text::trim(htmlToPlainText(html)));
  plain = text::replaceAll(plain, "\r\n\r\n\r\n\r\n", "\r\n\r\n");
  return text::replaceAll(plain, "\r\n\r\n\r\n", "\r\n");
}

// What a character becomes in HTML that shows text literally; empty when it stays as it is.
std::string_view htmlEscapeOf(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\r':
    case '\n':
      return "<br/>\r\n";
    default:
      return {};
  }
}

// Calls write(std::string_view) with the pieces of `text` as HTML that shows it literally.
template <typename Write>
void writeAsHtml(std::string_view text, Write&& write) {
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view escape = htmlEscapeOf(text[i]);
    if (escape.empty()) continue;
    write(text.substr(runStart, i - runStart));
    write(escape);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // one break
    runStart = i + 1;
  }
  write(text.substr(runStart));
}

}  // namespace

std::string textAsHtml(std::string_view text) {
  // Sized exactly before it is written: the text may be as large as the message, and growing
  // by doubling would hold up to twice the HTML for a moment.
  std::size_t size = 0;
  writeAsHtml(text, [&](std::string_view piece) { size += piece.size(); });
  std::string html;
  html.reserve(size);
  writeAsHtml(text, [&](std::string_view piece) { html += piece; });
  return html;
}

BodyView plainView(std::string_view bodyText) {
  const std::string_view body = text::trim(bodyText);
  const std::size_t start = htmlStart(body);
  if (start == std::string_view::npos) return BodyView::partOf(body);
  if (start == 0) return BodyView::madeText(renderedText(body));
  return BodyView::partOf(text::trim(body.substr(0, start)));
}

BodyView htmlView(std::string_view bodyText) {
  const std::string_view body = text::trim(bodyText);
  const std::size_t start = htmlStart(body);
  if (start == std::string_view::npos) return BodyView::madeText(textAsHtml(body));
  return BodyView::partOf(body.substr(start));
}

}  // namespace lettora::view
