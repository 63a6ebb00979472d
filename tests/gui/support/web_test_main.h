// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTest>

#include "app/application.h"

// A Qt Test main for tests that show the browser engine: the process is prepared for it
// before the application exists, as the program's own main does.
#define LETTORA_WEB_TEST_MAIN(TestClass)                        \
  int main(int argc, char* argv[]) {                            \
    lettora::gui::prepareProcess();                             \
    QApplication app(argc, argv);                               \
    lettora::gui::configureApplication(app);                    \
    TestClass test;                                             \
    return QTest::qExec(&test, argc, argv);                     \
  }
