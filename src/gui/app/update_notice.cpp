// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/update_notice.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace lettora::gui {

// Stays hidden until showFor gives it a page, then turns a finished left click into hiding itself
// and opening that page.
UpdateNotice::UpdateNotice(QWidget* parent) : QLabel(parent) {
  setObjectName("pUpdate");
  setFixedHeight(18);
  setAlignment(Qt::AlignCenter);
  // Without this the label leaves its background unpainted and the yellow below would not show.
  setAutoFillBackground(true);
  setCursor(Qt::PointingHandCursor);
  QPalette yellow = palette();
  yellow.setColor(QPalette::Window, Qt::yellow);
  yellow.setColor(QPalette::WindowText, Qt::black);
  setPalette(yellow);
  hide();
}

void UpdateNotice::showFor(const QUrl& page) {
  m_page = page;
  setToolTip(page.toDisplayString());
  show();
}

void UpdateNotice::mouseReleaseEvent(QMouseEvent* event) {
  // Dragging off the strip before releasing cancels the click.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  hide();
  QDesktopServices::openUrl(m_page);
}

}  // namespace lettora::gui
