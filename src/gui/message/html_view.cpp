// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/html_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "message/message_page.h"
#include "message/message_scheme.h"
#include "message/request_policy.h"
#include "message/widget_style.h"

namespace lettora::gui {

// Shows one HTML document in a web engine view that reads it from memory. showDocument() gives the
// bytes to the scheme handler and the permitted URLs to the interceptor, then loads the fixed
// document URL, which the handler answers. The images button changes the policy and signals the
// owner, who has to call showDocument() again to get a load under the new policy.
HtmlView::HtmlView(QWidget* parent)
    : QWidget(parent),
      m_profile(new QWebEngineProfile(this)),  // no storage name: off the record
      m_interceptor(new RequestInterceptor(m_profile)),
      m_documents(new MessageSchemeHandler(m_profile)),
      m_page(new MessagePage(m_profile, m_profile)),
      m_browser(new QWebEngineView(this)),
      m_address(new QLabel(this)),
      m_images(new QPushButton(this)) {
  m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
  m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  m_profile->setSpellCheckEnabled(false);
  m_profile->setUrlRequestInterceptor(m_interceptor);
  m_profile->installUrlSchemeHandler(MessageSchemeHandler::scheme(), m_documents);

  m_browser->setObjectName("HTML");
  m_browser->setPage(m_page);
  m_browser->setAcceptDrops(false);
  m_address->setObjectName("lHTML");
  m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
  setNavyText(*m_address);
  m_images->setObjectName("bImages");

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_address, 1);
  bottom->addWidget(m_images);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_browser, 1);
  layout->addLayout(bottom);
  retranslate();

  connect(m_page, &MessagePage::navigationRequested, this,
          [this](const QUrl& url) { m_address->setText(url.toString()); });
  connect(m_images, &QPushButton::clicked, this, [this] {
    // The flag is set in a copy of the whole policy, so the document and its own files stay as
    // they were. The signal comes last, so a slot that calls showDocument() already finds
    // imagesAllowed() true.
    RequestPolicy policy = m_interceptor->policy();
    policy.imagesAllowed = true;
    m_interceptor->setPolicy(std::move(policy));
    emit imagesAllowedChanged();
  });
}

void HtmlView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void HtmlView::retranslate() {
  m_images->setText(tr("Show images"));
}

// Left to QObject, the children would go in the order they were made, the profile first, so the
// view and then its page are deleted by hand.
HtmlView::~HtmlView() {
  // The page goes before its profile.
  delete m_browser;
  delete m_page;
}

void HtmlView::showDocument(std::string_view html, QSet<QUrl> ownFiles) {
  // The bytes are copied, so `html` may point into a string that is freed after this call.
  m_documents->setDocument(QByteArray(html.data(), static_cast<qsizetype>(html.size())));
  const QUrl document = MessageSchemeHandler::documentUrl();
  // The images flag is read from the old policy before the new one replaces it, so the user's
  // click outlives the reload. Handler, policy and page must know the document before load()
  // starts requests for it.
  m_interceptor->setPolicy({document, std::move(ownFiles), imagesAllowed()});
  m_page->setDocument(document);
  m_page->load(document);
}

bool HtmlView::imagesAllowed() const { return m_interceptor->policy().imagesAllowed; }

}  // namespace lettora::gui
