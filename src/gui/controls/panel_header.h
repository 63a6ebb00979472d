// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

namespace lettora::gui {

// The clickable strip on top of a collapsible panel: a chevron that shows whether the panel is
// open, and the caption. Mouse click, Space and Enter all report `clicked`.
class PanelHeader : public QWidget {
  Q_OBJECT

 public:
  explicit PanelHeader(const QString& caption, QWidget* parent = nullptr);

  QString caption() const { return m_caption; }
  void setCaption(const QString& caption);
  // Turns the chevron: down while the panel is open, towards the reading direction when not.
  void setOpen(bool open);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString m_caption;
  bool m_open = true;
  bool m_pressed = false;
};

}  // namespace lettora::gui
