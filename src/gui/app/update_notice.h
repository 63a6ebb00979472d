// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QUrl>

namespace lettora::gui {

// The yellow strip at the top of the main window saying that a newer version is out (the
// window gives it its text); a click hides it and opens the version's page in the browser.
class UpdateNotice : public QLabel {
  Q_OBJECT

 public:
  explicit UpdateNotice(QWidget* parent = nullptr);

  void showFor(const QUrl& page);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QUrl m_page;
};

}  // namespace lettora::gui
