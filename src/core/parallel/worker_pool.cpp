// SPDX-License-Identifier: GPL-3.0-or-later
#include "parallel/worker_pool.h"

#include <algorithm>

namespace lettora::parallel {

// Runs queued tasks on a fixed set of threads: submit adds a task under the mutex and wakes one
// thread, whose serve loop takes the oldest task.
unsigned threadCountFor(unsigned requested) {
  if (requested != 0) return requested;
  return std::max(1u, std::thread::hardware_concurrency());
}

WorkerPool::WorkerPool(unsigned threads) {
  const unsigned count = std::max(1u, threads);
  m_threads.reserve(count);
  for (unsigned worker = 0; worker < count; ++worker) {
    m_threads.emplace_back([this, worker](const std::stop_token& stop) { serve(stop, worker); });
  }
}

void WorkerPool::submit(Task task) {
  {
    const std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
  }
  m_wake.notify_one();
}

void WorkerPool::serve(const std::stop_token& stop, unsigned worker) {
  while (true) {
    Task task;
    {
      std::unique_lock lock(m_mutex);
      // Wakes for a task or for the stop; a stopping pool still empties its queue.
      if (!m_wake.wait(lock, stop, [this] { return !m_tasks.empty(); })) return;
      task = std::move(m_tasks.front());
      m_tasks.pop_front();
    }
    // Runs without the lock, so tasks overlap and may submit others. An exception leaving a task
    // would end the program; runInOrder keeps them in a packaged_task.
    task(worker);
  }
}

}  // namespace lettora::parallel
