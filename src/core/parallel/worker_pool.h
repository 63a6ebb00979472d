// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace lettora::parallel {

// How long work over a store is spread over threads.
struct Threads {
  unsigned count = 0;  // 0: one per core
  // A mailbox is cut into runs of whole messages of about this many bytes, each parsed by one
  // thread; 0: chosen from the file's size and the number of threads.
  std::uint64_t runBytes = 0;
};

// The number of threads `requested` stands for: itself, or the machine's cores when it is 0.
unsigned threadCountFor(unsigned requested);

// A fixed set of threads that run queued tasks in the order they were queued. A task is told
// which of the threads runs it (0 to size() - 1), so that it can use that thread's own scratch
// objects without a lock. The destructor runs what is still queued, then joins the threads.
class WorkerPool {
 public:
  using Task = std::function<void(unsigned worker)>;

  explicit WorkerPool(unsigned threads);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  unsigned size() const { return static_cast<unsigned>(m_threads.size()); }
  void submit(Task task);

 private:
  void serve(const std::stop_token& stop, unsigned worker);

  std::mutex m_mutex;
  std::condition_variable_any m_wake;
  std::deque<Task> m_tasks;
  std::vector<std::jthread> m_threads;  // last, so that they are joined before the queue goes
};

}  // namespace lettora::parallel
