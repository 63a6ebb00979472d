// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QPoint>

namespace lettora::gui {

// One button of the window bar: image and caption, cream while the mouse is over it, yellow
// while its window is the active one (checked). A left press that moves further than the drag
// distance drags the button instead of clicking it; a middle click asks to close its window.
class WindowButton : public QAbstractButton {
  Q_OBJECT

 public:
  WindowButton(const QIcon& image, const QString& caption, const QString& hint,
               QWidget* parent = nullptr);

 signals:
  // While dragging: where the button's top left corner would be, in the bar's coordinates.
  void dragged(QPoint topLeft);
  void dropped();
  void closeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPoint m_pressPos;
  bool m_dragging = false;
  bool m_middlePressed = false;
};

}  // namespace lettora::gui
