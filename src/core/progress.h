// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <utility>

namespace lettora {

// What long work (listing a store, filtering, saving, collecting addresses) reports and how it
// is stopped: a callback after each step, with the steps done and the total where it is known
// (0 where it is not), and a flag the work checks between messages. A default Progress reports
// nothing and is never cancelled.
class Progress {
 public:
  using Report = std::function<void(std::size_t done, std::size_t total)>;

  Progress() = default;
  Progress(Report report, const std::atomic<bool>* cancel)
      : m_report(std::move(report)), m_cancel(cancel) {}

  bool cancelled() const { return m_cancel != nullptr && m_cancel->load(std::memory_order_relaxed); }

  // Reports a step; false when the work is to stop.
  bool advance(std::size_t done, std::size_t total) const {
    if (m_report) m_report(done, total);
    return !cancelled();
  }

 private:
  Report m_report;
  const std::atomic<bool>* m_cancel = nullptr;
};

}  // namespace lettora
