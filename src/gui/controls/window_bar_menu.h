// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

namespace lettora::gui {

class WindowBar;

// The window bar's context menu `WinBarMenu`. Its per-window items act on the window it was
// last aimed at, the one whose button was under the mouse.
class WindowBarMenu : public QMenu {
  Q_OBJECT

 public:
  WindowBarMenu(WindowBar& bar, QMdiArea& area);

  // Captions the title item after `window` ("<none>" for null), enables the per-window items
  // only for a window, and shows the bar's automatic sizing.
  void aimAt(QMdiSubWindow* window);

 private:
  QAction* addNamed(const QString& text, const char* name);
  // An item that calls `act` with the window the menu is aimed at.
  QAction* addForWindow(const QString& text, const char* name, void (*act)(QMdiSubWindow&));

  WindowBar& m_bar;
  QMdiArea& m_area;
  QPointer<QMdiSubWindow> m_target;
  QList<QAction*> m_windowActions;
  QAction* m_title;
  QAction* m_autoSize;
};

}  // namespace lettora::gui
