// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/window_button.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace lettora::gui {

namespace {

// Paints a bar button and sorts mouse input into click, drag and middle click. A left press
// records its position, moves turn it into a drag once they reach the drag distance, and the
// release ends it. While dragging the button only reports where it would go and leaves the moving
// to the receiver. Plain clicks are left to QAbstractButton.
const QColor kHot(255, 246, 214);       // cream
const QColor kSelected(255, 224, 102);  // yellow
const QColor kMarkedText(32, 32, 32);   // on cream and yellow, whatever the palette
constexpr int kPadding = 4;
constexpr int kImageSize = 16;

}  // namespace

WindowButton::WindowButton(const QIcon& image, const QString& caption, const QString& hint,
                           QWidget* parent)
    : QAbstractButton(parent) {
  setIcon(image);
  setIconSize({kImageSize, kImageSize});
  setText(caption);
  setToolTip(hint);
  setCheckable(true);
  // Clicking a button leaves the keyboard focus in the child window it activates.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
}

void WindowButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& colours = palette();
  const bool marked = isChecked() || (underMouse() && !m_dragging);
  // Checked wins over hover. Hover is ignored during a drag, when the pointer stays over the
  // button anyway.
  QColor fill = isChecked() ? kSelected : marked ? kHot : colours.color(QPalette::Button);
  if (isDown()) fill = fill.darker(108);
  const QColor border = marked ? kSelected.darker(150) : colours.color(QPalette::Mid);
  painter.setPen(border);
  painter.setBrush(fill);
  // Half a pixel inwards, the one pixel pen covers whole pixels and the straight edges stay sharp.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);

  QRect content = rect().adjusted(kPadding, 0, -kPadding, 0);
  const QRect imageRect = QStyle::alignedRect(
      layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter, iconSize(), content);
  icon().paint(&painter, imageRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  // The text area is worked out for left to right, then mirrored, so it stays beside the image in
  // either direction.
  content = QStyle::visualRect(layoutDirection(), rect(),
                               content.adjusted(kImageSize + kPadding, 0, 0, 0));
  painter.setPen(marked ? kMarkedText : colours.color(QPalette::ButtonText));
  painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeading,
                   fontMetrics().elidedText(text(), Qt::ElideRight, content.width()));
}

void WindowButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    m_middlePressed = true;
    event->accept();
    return;
  }
  if (event->button() == Qt::LeftButton) {
    m_pressPos = event->position().toPoint();
    m_dragging = false;
  }
  QAbstractButton::mousePressEvent(event);
}

void WindowButton::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QAbstractButton::mouseMoveEvent(event);
  const QPoint pos = event->position().toPoint();
  if (!m_dragging && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
    m_dragging = true;
    // Not down any more: the release that ends the drag is no click.
    setDown(false);
  }
  if (m_dragging)
    emit dragged(mapToParent(pos - m_pressPos));
  else
    QAbstractButton::mouseMoveEvent(event);
}

void WindowButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    const bool close = m_middlePressed && rect().contains(event->position().toPoint());
    m_middlePressed = false;
    event->accept();
    // Comes after the state is reset, since the receiver may close the window this button belongs
    // to.
    if (close) emit closeRequested();
    return;
  }
  // The base class goes first: the button is no longer down after a drag, so it emits no clicked
  // before dropped follows.
  QAbstractButton::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && m_dragging) {
    m_dragging = false;
    emit dropped();
  }
}

}  // namespace lettora::gui
