// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMdiSubWindow>
#include <QString>

#include <filesystem>

#include "app/main_window.h"
#include "controls/window_bar.h"

namespace lettora::gui::test {

inline QString qPath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// The children of one kind (ViewerWindow, MessageWindow) of the main window, in window-bar
// order.
template <typename Child>
QList<Child*> childrenOf(const MainWindow& main) {
  QList<Child*> found;
  for (QMdiSubWindow* window : main.windowBar()->windows()) {
    if (auto* child = qobject_cast<Child*>(window->widget())) found << child;
  }
  return found;
}

}  // namespace lettora::gui::test
