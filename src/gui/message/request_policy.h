// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QUrl>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

namespace lettora::gui {

// What the HTML view of one message may load: its own page, the files of the message's own
// attachments and, once the user allowed images, remote images and style sheets.
struct RequestPolicy {
  QUrl page;             // the document the view shows
  QSet<QUrl> ownFiles;   // file URLs of the message's attachments
  bool imagesAllowed = false;
};

// Default deny: the page itself as the main frame, a file of the message's own, and with
// images allowed an image or a style sheet from anywhere; every other request is refused
// (scripts, frames, fonts, forms, media, prefetches, pings, navigations elsewhere).
bool allowsRequest(const RequestPolicy& policy, const QUrl& url,
                   QWebEngineUrlRequestInfo::ResourceType type,
                   QWebEngineUrlRequestInfo::NavigationType navigation);

// Applies the policy to every request of one profile.
class RequestInterceptor : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT

 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  void setPolicy(RequestPolicy policy) { m_policy = std::move(policy); }
  const RequestPolicy& policy() const { return m_policy; }
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  RequestPolicy m_policy;
};

}  // namespace lettora::gui
