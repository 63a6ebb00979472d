// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/panel_header.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace lettora::gui {

namespace {

// Draws a header strip and reports mouse clicks and the Space, Enter and Return keys through
// clicked(). It does not open or close itself: CollapsiblePanel hears the signal, changes its
// state and calls setOpen, which turns the chevron. Size hint and painting both use kCaptionLeft
// and the bold font, so the caption fits at the hinted width.
constexpr int kChevronLeft = 8;
constexpr int kChevronSize = 8;
constexpr int kCaptionLeft = 24;

// `a` with `share` (0 to 1) of `b` mixed in: keeps the palette's own tones in light and dark
// themes alike.
QColor mixed(const QColor& a, const QColor& b, double share) {
  // Each channel moves by its share of the distance: 0.2 towards 1.0 with share 0.25 gives 0.4.
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * share,
                          a.greenF() + (b.greenF() - a.greenF()) * share,
                          a.blueF() + (b.blueF() - a.blueF()) * share);
}

}  // namespace

PanelHeader::PanelHeader(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption) {
  // Repaints the strip when the mouse enters or leaves, which the highlight in paintEvent relies
  // on.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  // A mouse click does not take the focus, so the focus frame appears for keyboard users.
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(caption);
}

void PanelHeader::setCaption(const QString& caption) {
  m_caption = caption;
  setAccessibleName(caption);
  updateGeometry();
  update();
}

void PanelHeader::setOpen(bool open) {
  m_open = open;
  update();
}

// At least 22 pixels high: a bold font 10 high gives 22, one 15 high gives 25.
QSize PanelHeader::sizeHint() const {
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  return {kCaptionLeft + metrics.horizontalAdvance(m_caption) + 8,
          std::max(22, metrics.height() + 10)};
}

// Leaves out the caption's width, so a long caption does not keep the panel wide; paintEvent
// elides it instead.
QSize PanelHeader::minimumSizeHint() const {
  return {kCaptionLeft, sizeHint().height()};
}

void PanelHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  const QColor base = colours.color(QPalette::Button);
  const QColor text = colours.color(QPalette::ButtonText);
  const bool hot = underMouse() && isEnabled();
  painter.fillRect(rect(), mixed(base, colours.color(QPalette::Highlight), hot ? 0.16 : 0.0));
  painter.setPen(mixed(base, text, 0.25));
  painter.drawLine(rect().topLeft(), rect().topRight());
  painter.drawLine(rect().bottomLeft(), rect().bottomRight());

  // The chevron: a "v" while open, a ">" (mirrored for right-to-left) while collapsed.
  painter.setRenderHint(QPainter::Antialiasing);
  const double half = kChevronSize / 2.0;
  const QPointF centre(
      layoutDirection() == Qt::RightToLeft ? width() - kChevronLeft - half : kChevronLeft + half,
      height() / 2.0);
  QPainterPath chevron;
  if (m_open) {
    chevron.moveTo(centre + QPointF(-half, -half / 2));
    chevron.lineTo(centre + QPointF(0, half / 2));
    chevron.lineTo(centre + QPointF(half, -half / 2));
  } else {
    // The sign flips the chevron about its centre: with half = 4 the tip lies 2 to the right, or 2
    // to the left when mirrored.
    const double towards = layoutDirection() == Qt::RightToLeft ? -1 : 1;
    chevron.moveTo(centre + QPointF(-towards * half / 2, -half));
    chevron.lineTo(centre + QPointF(towards * half / 2, 0));
    chevron.lineTo(centre + QPointF(-towards * half / 2, half));
  }
  painter.setPen(QPen(text, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(chevron);

  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  // In a strip 200 wide the caption gets 168 pixels, starting at 24, or at 8 when mirrored for
  // right-to-left.
  const QRect captionRect =
      QStyle::visualRect(layoutDirection(), rect(), rect().adjusted(kCaptionLeft, 0, -8, 0));
  painter.drawText(captionRect, Qt::AlignVCenter | Qt::AlignLeading,
                   QFontMetrics(bold).elidedText(m_caption, Qt::ElideRight, captionRect.width()));

  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void PanelHeader::mousePressEvent(QMouseEvent* event) {
  m_pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void PanelHeader::mouseReleaseEvent(QMouseEvent* event) {
  // The press must have begun here with the left button and the release must fall inside the
  // strip.
  const bool click = m_pressed && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  m_pressed = false;
  event->accept();
  if (click) emit clicked();
}

void PanelHeader::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Enter:
    case Qt::Key_Return:
      emit clicked();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace lettora::gui
