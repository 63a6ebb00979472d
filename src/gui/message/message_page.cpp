// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/message_page.h"

#include <QDesktopServices>
#include <QWebEngineSettings>

namespace lettora::gui {

// A web page that holds on to one document and has scripts, plugins and other active features
// switched off in its own settings. The engine asks acceptNavigationRequest() before it navigates;
// that method lets the document through, reports other URLs by signal and hands a clicked link to
// the desktop if active links are on. setDocument() must come before the load, or the load itself
// is refused.
MessagePage::MessagePage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
  QWebEngineSettings* s = settings();
  s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
  s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
  s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
  s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
  s->setAttribute(QWebEngineSettings::WebGLEnabled, false);
  s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
  s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  // Unlike the attributes above, this one restricts when it is true.
  s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
}

bool MessagePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  // Loading the document, and jumps to its own anchors.
  if (url.adjusted(QUrl::RemoveFragment) == m_document) return true;
  // Sent before the decision, so the owner also learns of addresses that are then refused.
  emit navigationRequested(url);
  if (url.toString().startsWith("about:blank")) return true;
  // Only a click of the user follows a link, and never inside the view.
  if (m_activeLinks && isMainFrame && type == NavigationTypeLinkClicked) {
    // The link goes to the desktop's handler for its scheme, and the `false` below still keeps the
    // view where it is.
    QDesktopServices::openUrl(url);
  }
  return false;
}

// A null page tells the engine that there is no window to load into, so the request for a new one
// ends here.
QWebEnginePage* MessagePage::createWindow(WebWindowType) { return nullptr; }

}  // namespace lettora::gui
