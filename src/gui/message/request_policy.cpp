// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/request_policy.h"

namespace lettora::gui {

// Judges a request by its address, resource type and navigation type, and the interceptor inverts
// the verdict because the engine asks what to block. The main frame is settled first, so a page
// kept in a local file need not be among the own files.
bool allowsRequest(const RequestPolicy& policy, const QUrl& url,
                   QWebEngineUrlRequestInfo::ResourceType type,
                   QWebEngineUrlRequestInfo::NavigationType navigation) {
  using Info = QWebEngineUrlRequestInfo;
  // An address such as page.html#part has to equal the policy's page, which is compared as it
  // stands.
  const QUrl request = url.adjusted(QUrl::RemoveFragment);
  if (type == Info::ResourceTypeMainFrame) {
    // Only the load of the page itself; a link or a redirect leads elsewhere.
    return request == policy.page && navigation != Info::NavigationTypeLink &&
           navigation != Info::NavigationTypeFormSubmitted &&
           navigation != Info::NavigationTypeRedirect;
  }
  const bool imageOrStyle = type == Info::ResourceTypeImage || type == Info::ResourceTypeStylesheet;
  // Local files are decided here, so allowing images admits no file beyond the message's own.
  if (request.isLocalFile()) return policy.ownFiles.contains(request) && imageOrStyle;
  const bool remote = request.scheme() == "http" || request.scheme() == "https";
  return policy.imagesAllowed && remote && imageOrStyle;
}

void RequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  info.block(!allowsRequest(m_policy, info.requestUrl(), info.resourceType(),
                            info.navigationType()));
}

}  // namespace lettora::gui
