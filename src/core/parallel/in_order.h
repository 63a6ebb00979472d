// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "parallel/worker_pool.h"
#include "progress.h"

namespace lettora::parallel {

// Runs `work(task, worker)` on the pool for every task that `next()` gives (an optional, empty
// at the end) and hands the results to `take(result)` on the calling thread in the order of
// the tasks, so that the caller sees the work as if it had been done in one pass. Up to four
// tasks per thread are under way at once: enough that the threads go on while one slow task
// holds the results after it back, few enough to bound the memory of results not yet taken.
// Stops early when `take` returns false. What `work` throws is rethrown when its result's turn
// comes. Returns, also by an exception, only when no task is left running, so `work` may use
// the caller's objects.
template <class Task, class Next, class Work, class Take>
void runInOrder(WorkerPool& pool, Next&& next, Work&& work, Take&& take) {
  using Result = std::invoke_result_t<Work&, Task&, unsigned>;
  std::deque<std::future<Result>> pending;
  struct WaitForPending {
    std::deque<std::future<Result>>& pending;
    ~WaitForPending() {
      for (auto& result : pending) {
        if (result.valid()) result.wait();
      }
    }
  } waitForPending{pending};
  const std::size_t depth = 4 * static_cast<std::size_t>(pool.size());
  bool more = true;
  while (true) {
    while (more && pending.size() < depth) {
      std::optional<Task> task = next();
      if (!task) {
        more = false;
        break;
      }
      auto job = std::make_shared<std::packaged_task<Result(unsigned)>>(
          [&work, task = std::move(*task)](unsigned worker) mutable { return work(task, worker); });
      pending.push_back(job->get_future());
      pool.submit([job](unsigned worker) { (*job)(worker); });
    }
    if (pending.empty()) return;
    Result result = pending.front().get();
    pending.pop_front();
    if (!take(std::move(result))) return;
  }
}

// One scratch object per thread: the caller's own for the first, new ones made from `args`
// for the others.
template <class T>
class PerWorker {
 public:
  template <class... Args>
  PerWorker(T& first, unsigned threads, const Args&... args) : m_first(first) {
    for (unsigned worker = 1; worker < threads; ++worker) {
      m_others.push_back(std::make_unique<T>(args...));
    }
  }

  T& operator[](unsigned worker) { return worker == 0 ? m_first : *m_others[worker - 1]; }

 private:
  T& m_first;
  std::vector<std::unique_ptr<T>> m_others;
};

// Computes `work(i, worker)` for every i from 0 to count - 1 and hands each result to
// `take(i, result)` in the order of i on the calling thread, each after
// `progress.advance(i, count)`, as one loop over the items would. With more than one thread the
// items go to a pool in batches; with one they are done in turn on the calling thread.
// Stops when `take` returns false or when the progress is cancelled, which also stops the
// threads between items; returns false in the second case. What `work` throws for an item is
// rethrown after the items before it were taken.
template <class Work, class Take>
bool forEachInOrder(unsigned threads, std::size_t count, const Progress& progress, Work&& work,
                    Take&& take) {
  if (threads <= 1 || count <= 1) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!progress.advance(i, count)) return false;
      if (!take(i, work(i, 0u))) return true;
    }
    return true;
  }
  using Result = std::invoke_result_t<Work&, std::size_t, unsigned>;
  struct Batch {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::vector<Result> results;  // as far as the work went
    std::exception_ptr failure;   // what the work of the item after the results threw
  };
  // Several batches per thread keep the threads busy when items differ in cost; a bound keeps
  // the results waiting to be taken few.
  constexpr std::size_t kBatchesPerThread = 8;
  constexpr std::size_t kLargestBatch = 64;
  const std::size_t batchSize =
      std::clamp<std::size_t>(count / (threads * kBatchesPerThread), 1, kLargestBatch);
  std::size_t nextBegin = 0;
  bool cancelled = false;
  WorkerPool pool(static_cast<unsigned>(std::min<std::size_t>(threads, count)));
  runInOrder<Batch>(
      pool,
      [&]() -> std::optional<Batch> {
        if (nextBegin >= count) return std::nullopt;
        Batch batch;
        batch.begin = nextBegin;
        batch.end = std::min(count, nextBegin + batchSize);
        nextBegin = batch.end;
        return batch;
      },
      [&](Batch& batch, unsigned worker) {
        batch.results.reserve(batch.end - batch.begin);
        try {
          for (std::size_t i = batch.begin; i < batch.end && !progress.cancelled(); ++i) {
            batch.results.push_back(work(i, worker));
          }
        } catch (...) {
          batch.failure = std::current_exception();
        }
        return std::move(batch);
      },
      [&](Batch&& batch) {
        for (std::size_t k = 0; k < batch.results.size(); ++k) {
          const std::size_t i = batch.begin + k;
          if (!progress.advance(i, count)) {
            cancelled = true;
            return false;
          }
          if (!take(i, std::move(batch.results[k]))) return false;
        }
        if (batch.failure) std::rethrow_exception(batch.failure);
        // A batch cut short saw the cancellation.
        cancelled = batch.begin + batch.results.size() < batch.end;
        return !cancelled;
      });
  return !cancelled;
}

}  // namespace lettora::parallel
