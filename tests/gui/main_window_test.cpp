// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMdiArea>
#include <QTest>

#include "app/main_window.h"

using lettora::gui::MainWindow;

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void framesChildrenOnDarkGrey() {
    MainWindow window({}, lettora::text::Locale::classic());
    QCOMPARE(window.windowTitle(), QString("Tarnix Lettora"));
    QCOMPARE(window.size(), QSize(1024, 800));
    QCOMPARE(window.mdiArea()->background().color(), QColor(79, 82, 87));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
