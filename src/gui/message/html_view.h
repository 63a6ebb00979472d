// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include <QSet>
#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;
class QWebEngineProfile;
class QWebEngineView;

namespace lettora::gui {

class MessagePage;
class MessageSchemeHandler;
class RequestInterceptor;

// The " HTML " tab: the rendered body in a browser view that runs no script and loads nothing
// but the message itself until the user allows images, the address of the last navigation
// request below it (`lHTML`) and the button "Show images" (`bImages`). Each view has its own
// off-the-record profile, so nothing it loads is kept on disk.
class HtmlView : public QWidget {
  Q_OBJECT

 public:
  explicit HtmlView(QWidget* parent);
  ~HtmlView() override;

  // Loads `html` (UTF-8); `ownFiles` are the file URLs of the message's attachments.
  void showDocument(std::string_view html, QSet<QUrl> ownFiles);
  bool imagesAllowed() const;

  QWebEngineView* browser() const { return m_browser; }
  MessagePage* page() const { return m_page; }
  QLabel* addressLabel() const { return m_address; }
  QPushButton* imagesButton() const { return m_images; }

 signals:
  // "Show images" was clicked: from now on images may load; the owner shows the body again.
  void imagesAllowedChanged();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  QWebEngineProfile* m_profile;
  RequestInterceptor* m_interceptor;
  MessageSchemeHandler* m_documents;
  MessagePage* m_page;
  QWebEngineView* m_browser;
  QLabel* m_address;
  QPushButton* m_images;
};

}  // namespace lettora::gui
