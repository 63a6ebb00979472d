// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace lettora::gui {

// The scheme under which an HTML view serves its message's document from memory: the page is
// neither local content nor remote, so it may show the message's own attachment files and,
// once allowed, remote images, and it carries no size limit of a data: URL.
// Registered once, before the application object exists.
void registerMessageScheme();

// The document of one view, the only URL of the scheme it answers.
class MessageSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT

 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

  static QByteArray scheme();
  static QUrl documentUrl();

  void setDocument(QByteArray html) { m_html = std::move(html); }
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  QByteArray m_html;
};

}  // namespace lettora::gui
