// SPDX-License-Identifier: GPL-3.0-or-later
// The worker thread of a store window: one run at a time, ended by waiting or by its signal.
#include <QTest>

#include <atomic>

#include "viewer/background_work.h"

using namespace lettora;
using namespace lettora::gui;

class BackgroundWorkTest : public QObject {
  Q_OBJECT

 private slots:
  // The signal of a run that wait() ended arrives late; the run started since goes on.
  void aRunEndedByWaitingLeavesTheNextRunAlone() {
    BackgroundWork work;
    int finished = 0;
    work.start([](const Progress&) {}, [&](std::exception_ptr) { ++finished; });
    work.wait();
    QCOMPARE(finished, 1);

    std::atomic<bool> release = false;
    work.start(
        [&](const Progress&) {
          while (!release) QThread::msleep(1);
        },
        [&](std::exception_ptr) { ++finished; });
    QCoreApplication::processEvents();
    QVERIFY(work.isRunning());
    QCOMPARE(finished, 1);
    release = true;
    QTRY_COMPARE(finished, 2);
    QVERIFY(!work.isRunning());
  }
};

QTEST_MAIN(BackgroundWorkTest)
#include "background_work_test.moc"
