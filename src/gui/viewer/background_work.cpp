// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/background_work.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace lettora::gui {
namespace {

// Runs one job at a time on a QThread and brings its progress and outcome back to the thread this
// object lives in. start() makes a new thread for the run; wait() or the queued finished signal
// then leads to end(), which drops the thread and calls the callback. abandon() joins the thread
// but discards the callback.
constexpr qint64 kReportIntervalMs = 50;

}  // namespace

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {}

BackgroundWork::~BackgroundWork() {
  abandon();
}

void BackgroundWork::abandon() {
  if (!m_thread) return;
  m_cancel = true;
  m_thread->wait();
  m_thread.reset();
  m_finished = nullptr;
}

void BackgroundWork::start(Work work, Finished finished) {
  Q_ASSERT(!isRunning());
  m_cancel = false;
  m_error = nullptr;
  m_finished = std::move(finished);
  m_thread.reset(QThread::create([this, work = std::move(work)] {
    QElapsedTimer sinceReport;
    sinceReport.start();
    const Progress progress(
        [this, &sinceReport](std::size_t done, std::size_t total) {
          // Reports inside the interval are dropped, not kept for later: of reports at 55, 80 and
          // 110 ms the second is lost, and the last one of a run may be too.
          if (sinceReport.elapsed() < kReportIntervalMs) return;
          sinceReport.restart();
          QMetaObject::invokeMethod(
              this, [this, done, total] { emit progressed(done, total); }, Qt::QueuedConnection);
        },
        &m_cancel);
    try {
      work(progress);
    } catch (...) {
      m_error = std::current_exception();
    }
  }));
  // wait() may have ended this run before the queued signal arrives; by then another run may
  // have started, which the signal must leave alone.
  connect(
      m_thread.get(), &QThread::finished, this,
      [this, run = ++m_run] {
        if (run == m_run) end();
      },
      Qt::QueuedConnection);
  m_thread->start();
  emit runningChanged(true);
}

void BackgroundWork::wait() {
  if (!m_thread) return;
  m_thread->wait();
  end();
}

void BackgroundWork::end() {
  // After wait() or abandon() the queued finished signal of the same run still arrives and finds
  // no thread.
  if (!m_thread) return;
  m_thread.reset();
  // Moved out first, because the callback may start another run, which sets m_finished anew.
  Finished finished = std::move(m_finished);
  emit runningChanged(false);
  if (finished) finished(m_error);
}

}  // namespace lettora::gui
