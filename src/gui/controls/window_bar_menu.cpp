// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/window_bar_menu.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "controls/window_bar.h"

namespace lettora::gui {

// Builds the menu's items once; aimAt() then adapts them to a window. The constructor creates the
// items without texts, then lets retranslate() caption them and aimAt() set their state. Items
// made by addForWindow() are listed in m_windowActions, so they are enabled together, while the
// bar-wide items work through m_bar.
WindowBarMenu::WindowBarMenu(WindowBar& bar, QMdiArea& area)
    : QMenu(&bar), m_bar(bar), m_area(area) {
  setObjectName("WinBarMenu");
  m_title = addNamed(nullptr, "wacTitle");
  m_windowActions.append(m_title);
  connect(m_title, &QAction::triggered, this, [this] {
    if (!m_target) return;
    m_area.setActiveSubWindow(m_target);
    m_target->raise();
  });
  addSeparator();
  addForWindow(QT_TR_NOOP("Restore"), "wacRestore",
               [](QMdiSubWindow& window) { window.showNormal(); });
  addForWindow(QT_TR_NOOP("Minimize"), "wacMinimize",
               [](QMdiSubWindow& window) { window.showMinimized(); });
  addForWindow(QT_TR_NOOP("Maximize"), "wacMaximize",
               [](QMdiSubWindow& window) { window.showMaximized(); });
  addSeparator();
  connect(addNamed(QT_TR_NOOP("Minimize All"), "wacMinimizeAll"), &QAction::triggered, this,
          [this] {
            for (QMdiSubWindow* window : m_bar.windows()) window->showMinimized();
          });
  connect(addNamed(QT_TR_NOOP("Close All"), "wacCloseAll"), &QAction::triggered, &m_bar,
          &WindowBar::closeAll);
  addSeparator();
  setDefaultAction(addForWindow(QT_TR_NOOP("Close"), "wacClose",
                                [](QMdiSubWindow& window) { window.close(); }));
  addSeparator();
  m_autoSize = addNamed(QT_TR_NOOP("Auto Size"), "wacAutoSize");
  m_autoSize->setCheckable(true);
  // triggered passes the new check state to setAutoSize(). The setChecked() in aimAt() does not
  // emit it, so showing the state never changes it.
  connect(m_autoSize, &QAction::triggered, &m_bar, &WindowBar::setAutoSize);
  retranslate();
  aimAt(nullptr);
}

void WindowBarMenu::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QMenu::changeEvent(event);
}

void WindowBarMenu::retranslate() {
  for (const auto& [action, text] : m_texts) action->setText(tr(text));
  // The title item has no entry in m_texts. With a target it shows that window's title, which a
  // language change leaves alone.
  if (!m_target) m_title->setText(tr("<none>"));
}

void WindowBarMenu::aimAt(QMdiSubWindow* window) {
  m_target = window;
  m_title->setText(window ? window->windowTitle() : tr("<none>"));
  for (QAction* action : m_windowActions) action->setEnabled(window != nullptr);
  m_autoSize->setChecked(m_bar.autoSize());
}

QAction* WindowBarMenu::addNamed(const char* text, const char* name) {
  QAction* action = addAction(QString());
  action->setObjectName(QLatin1String(name));
  // Keeps the pointer to the untranslated text for later tr() calls, so the text has to outlive
  // the menu, as string literals do.
  if (text) m_texts.push_back({action, text});
  return action;
}

QAction* WindowBarMenu::addForWindow(const char* text, const char* name,
                                     void (*act)(QMdiSubWindow&)) {
  QAction* action = addNamed(text, name);
  m_windowActions.append(action);
  // The target is read when the item is triggered. As a QPointer it is null once its window is
  // destroyed, and the item then does nothing.
  connect(action, &QAction::triggered, this, [this, act] {
    if (m_target) act(*m_target);
  });
  return action;
}

}  // namespace lettora::gui
