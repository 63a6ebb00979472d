// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the mailbox scan, whole and in small pieces, the node of every message, re-reading
// each message and writing it into a mailbox again, with arbitrary bytes. Re-reading counts
// characters up to the node's size while the scan cuts runs at separators; both must give the
// same message, or re-reading a message would lose or add lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "mime/message.h"
#include "stores/byte_source.h"
#include "stores/mbox_lines.h"
#include "stores/mbox_reader.h"
#include "stores/mbox_scanner.h"
#include "stores/mbox_stored_message.h"
#include "view/mboxrd_entry.h"
#include "text/lines.h"

namespace {

using namespace lettora;
using namespace lettora::stores;

// The lines of a run as a message window receives them: without the next message's "From "
// line that ends every run but the last, and without the empty lines the last one ends with.
Bytes expectedText(BytesView data, const MboxRun& run, bool last) {
  std::vector<text::LfLine> lines;
  for (std::size_t at = run.offset; at < run.offset + run.length;) {
    lines.push_back(text::lfLineAt(data, at));
    at = lines.back().next;
  }
  if (!last) lines.pop_back();
  while (last && lines.size() > 1 && lines.back().length == 0) lines.pop_back();
  Bytes text;
  for (const text::LfLine& line : lines) {
    text += line.in(data);
    text += "\r\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const BytesView data(reinterpret_cast<const char*>(bytes), size);
  const bool evaluateAttachments = size > 0 && (bytes[size - 1] & 1) != 0;
  mime::Message message;
  for (const MboxRule rule : {mboxRuleOf(data), MboxRule::Thunderbird, MboxRule::Classic}) {
    std::vector<MboxRun> runs;
    scanMbox(data, rule, [&](const MboxRun& run, BytesView text) {
      if ((!run.beforeFirstSeparator && !isMboxFromLine(text)) ||
          run.index != std::int64_t(runs.size()) || text != data.substr(run.offset, run.length))
        std::abort();
      runs.push_back(run);
      addMboxEntry(text, run, "fuzz", evaluateAttachments, text::Locale::classic(), message);
    });
    // Read in small pieces, as a file is, the data must give the same runs.
    const MemorySource source(Bytes(data), "fuzz");
    FileMboxWindow window(source, 7);
    std::size_t pieces = 0;
    scanMbox(window, rule, [&](const MboxRun& run, BytesView text) {
      if (pieces >= runs.size() || run.offset != runs[pieces].offset ||
          run.size != runs[pieces].size || text != data.substr(run.offset, run.length))
        std::abort();
      ++pieces;
    });
    if (pieces != runs.size()) std::abort();
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const bool last = i + 1 == runs.size();
      if (mboxMessageText(data, rule, runs[i].size, runs[i].offset) !=
          expectedText(data, runs[i], last))
        std::abort();
      // Written into a mailbox in the mboxrd form and taken out again, the message as stored
      // comes back, with a line break at its end.
      const Bytes stored =
          mboxMessageText(data, rule, runs[i].size, runs[i].offset, MboxText::Stored);
      if (stored.empty()) continue;
      std::ostringstream written;
      view::writeMboxrdEntry(written, "From a", stored);
      const Bytes expected = stored.back() == '\n' ? stored : stored + '\n';
      if (mboxStoredMessage(BytesView(written.str()).substr(7)) != expected) std::abort();
    }
  }
  return 0;
}
