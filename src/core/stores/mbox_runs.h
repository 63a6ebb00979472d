// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "parallel/worker_pool.h"
#include "progress.h"
#include "stores/byte_source.h"
#include "stores/mbox_reader.h"
#include "text/locale.h"

namespace lettora::stores {

// How a mailbox of a given size is listed: by `threads` threads in runs of whole messages of
// about `runBytes` each, or in one pass when `threads` is 1.
struct MboxRunCut {
  unsigned threads = 1;
  std::uint64_t runBytes = 0;
};
MboxRunCut mboxRunCut(std::uint64_t fileSize, const parallel::Threads& threads);

// Lists `file` under the rule `listing` holds by cutting it at message separators into runs
// that the threads parse apart. The nodes, problem lines and cancellation are those one pass
// over the file gives; `progress` hears of every message in order, on the calling thread,
// and its cancellation also stops the threads between messages.
void listMboxInRuns(const FileSource& file, const std::string& fileName, const MboxRunCut& cut,
                    bool evaluateAttachments, const text::Locale& locale,
                    const Progress& progress, MboxListing& listing);

}  // namespace lettora::stores
