// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QThread>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

#include "progress.h"

namespace lettora::gui {

// Runs one piece of a window's long work at a time on a worker thread. The work gets a
// Progress whose reports reach the UI thread at most every 50 ms, and whose flag `cancel`
// sets; what the work throws is handed to `finished`, which runs on the UI thread.
class BackgroundWork : public QObject {
  Q_OBJECT

 public:
  using Work = std::function<void(const Progress& progress)>;
  using Finished = std::function<void(std::exception_ptr error)>;

  explicit BackgroundWork(QObject* parent = nullptr);
  // Cancels what runs and waits for it.
  ~BackgroundWork() override;

  bool isRunning() const { return m_thread != nullptr; }
  void start(Work work, Finished finished);
  void cancel() { m_cancel = true; }
  // Waits until the work has ended and `finished` has run.
  void wait();
  // Cancels what runs and waits for it without running `finished`: for an owner that is
  // going, whose objects the work may use.
  void abandon();

 signals:
  void progressed(qulonglong done, qulonglong total);
  void runningChanged(bool running);

 private:
  void end();

  std::atomic<bool> m_cancel = false;
  std::unique_ptr<QThread> m_thread;
  quint64 m_run = 0;  // counts the runs started
  std::exception_ptr m_error;
  Finished m_finished;
};

}  // namespace lettora::gui
