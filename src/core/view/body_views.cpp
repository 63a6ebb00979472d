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

}  // namespace

std::string textAsHtml(std::string_view text) {
  std::string html;
  html.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (const char c = text[i]) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\r':
      case '\n':
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        html += "<br/>\r\n";
        break;
      default:
        html += c;
    }
  }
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
