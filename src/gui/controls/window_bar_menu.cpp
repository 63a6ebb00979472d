// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/window_bar_menu.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "controls/window_bar.h"

namespace lettora::gui {

WindowBarMenu::WindowBarMenu(WindowBar& bar, QMdiArea& area)
    : QMenu(&bar), m_bar(bar), m_area(area) {
  setObjectName("WinBarMenu");
  m_title = addNamed("<none>", "wacTitle");
  m_windowActions.append(m_title);
  connect(m_title, &QAction::triggered, this, [this] {
    if (!m_target) return;
    m_area.setActiveSubWindow(m_target);
    m_target->raise();
  });
  addSeparator();
  addForWindow("Restore", "wacRestore", [](QMdiSubWindow& window) { window.showNormal(); });
  addForWindow("Minimize", "wacMinimize", [](QMdiSubWindow& window) { window.showMinimized(); });
  addForWindow("Maximize", "wacMaximize", [](QMdiSubWindow& window) { window.showMaximized(); });
  addSeparator();
  connect(addNamed("Minimize All", "wacMinimizeAll"), &QAction::triggered, this, [this] {
    for (QMdiSubWindow* window : m_bar.windows()) window->showMinimized();
  });
  connect(addNamed("Close All", "wacCloseAll"), &QAction::triggered, &m_bar, &WindowBar::closeAll);
  addSeparator();
  setDefaultAction(
      addForWindow("Close", "wacClose", [](QMdiSubWindow& window) { window.close(); }));
  addSeparator();
  m_autoSize = addNamed("Auto Size", "wacAutoSize");
  m_autoSize->setCheckable(true);
  connect(m_autoSize, &QAction::triggered, &m_bar, &WindowBar::setAutoSize);
  aimAt(nullptr);
}

void WindowBarMenu::aimAt(QMdiSubWindow* window) {
  m_target = window;
  m_title->setText(window ? window->windowTitle() : QStringLiteral("<none>"));
  for (QAction* action : m_windowActions) action->setEnabled(window != nullptr);
  m_autoSize->setChecked(m_bar.autoSize());
}

QAction* WindowBarMenu::addNamed(const QString& text, const char* name) {
  QAction* action = addAction(text);
  action->setObjectName(QLatin1String(name));
  return action;
}

QAction* WindowBarMenu::addForWindow(const QString& text, const char* name,
                                     void (*act)(QMdiSubWindow&)) {
  QAction* action = addNamed(text, name);
  m_windowActions.append(action);
  connect(action, &QAction::triggered, this, [this, act] {
    if (m_target) act(*m_target);
  });
  return action;
}

}  // namespace lettora::gui
