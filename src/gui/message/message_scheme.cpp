// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/message_scheme.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace lettora::gui {

// Serves one HTML document from memory under a private URL scheme. registerMessageScheme() makes
// the scheme known to the engine; later the engine calls requestStarted() for its URLs, which
// replies with the bytes last given to setDocument().
QByteArray MessageSchemeHandler::scheme() { return "lettora-message"; }

QUrl MessageSchemeHandler::documentUrl() { return QUrl(scheme() + ":document"); }

void registerMessageScheme() {
  QWebEngineUrlScheme scheme(MessageSchemeHandler::scheme());
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  // Lets a page of this scheme load file: URLs, which the attachments have.
  scheme.setFlags(QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
}

void MessageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  // The fragment is cut off first, so "lettora-message:document#top" still gets the document.
  if (job->requestUrl().adjusted(QUrl::RemoveFragment) != documentUrl()) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The reply is read after this returns; as a child of the job, the buffer lives as long as the
  // job does.
  auto* body = new QBuffer(job);
  // The byte-order mark makes the engine read the document as UTF-8, whatever it declares.
  body->setData("\xEF\xBB\xBF" + m_html);
  job->reply("text/html", body);
}

}  // namespace lettora::gui
