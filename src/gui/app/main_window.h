// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QStringList>

class QMdiArea;

namespace lettora::gui {

// The application's only top-level window: an MDI frame whose children are store windows and
// message windows.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `paths` open once the window is first shown.
  explicit MainWindow(QStringList paths, QWidget* parent = nullptr);

  QMdiArea* mdiArea() const { return m_mdiArea; }

 private:
  QMdiArea* m_mdiArea;
  QStringList m_startPaths;
};

}  // namespace lettora::gui
