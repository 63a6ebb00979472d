// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWebEnginePage>

class QWebEngineProfile;

namespace lettora::gui {

// The page of a message's HTML view: it stays on the message. A link never navigates the view;
// with active links it opens in the desktop's browser. No page opens a window.
class MessagePage : public QWebEnginePage {
  Q_OBJECT

 public:
  MessagePage(QWebEngineProfile* profile, QObject* parent);

  // The document the view shows; navigating to it (and to about:blank) is allowed.
  void setDocument(const QUrl& document) { m_document = document; }
  bool activeLinks() const { return m_activeLinks; }
  void setActiveLinks(bool on) { m_activeLinks = on; }

 signals:
  // Every navigation request other than loading the document itself, allowed or not.
  void navigationRequested(const QUrl& url);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  QUrl m_document;
  bool m_activeLinks = false;
};

}  // namespace lettora::gui
