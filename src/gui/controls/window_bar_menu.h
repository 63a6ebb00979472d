// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QPointer>

#include <utility>
#include <vector>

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

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  // An item with the English `text` (none: a caption of its own) and the component `name`.
  QAction* addNamed(const char* text, const char* name);
  // An item that calls `act` with the window the menu is aimed at.
  QAction* addForWindow(const char* text, const char* name, void (*act)(QMdiSubWindow&));

  WindowBar& m_bar;
  QMdiArea& m_area;
  QPointer<QMdiSubWindow> m_target;
  QList<QAction*> m_windowActions;
  // The items with their English texts.
  std::vector<std::pair<QAction*, const char*>> m_texts;
  QAction* m_title;
  QAction* m_autoSize;
};

}  // namespace lettora::gui
