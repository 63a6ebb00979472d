// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QIcon>
#include <QTest>

#include "app/application.h"

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  // The window icon is the drawing installed as the application icon, built into the program,
  // and the desktop entry it names is the installed one.
  void showsTheInstalledIcon() {
    lettora::gui::configureApplication(*qApp);
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(QSize(48, 48)).size(), QSize(48, 48));
    QCOMPARE(QGuiApplication::desktopFileName(), QString(LETTORA_APP_ID));
  }
};

QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
