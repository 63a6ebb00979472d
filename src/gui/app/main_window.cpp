// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <QMdiArea>

namespace lettora::gui {

MainWindow::MainWindow(QStringList paths, QWidget* parent)
    : QMainWindow(parent), m_mdiArea(new QMdiArea(this)), m_startPaths(std::move(paths)) {
  setObjectName("wnd_lt_Main");
  setWindowTitle("Tarnix Lettora");
  resize(1024, 800);
  m_mdiArea->setBackground(QColor(79, 82, 87));
  setCentralWidget(m_mdiArea);
}

}  // namespace lettora::gui
