// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/mbox_export.h"

#include <filesystem>
#include <vector>

#include "error.h"
#include "mime/message.h"
#include "platform/whole_file_writer.h"
#include "stores/mbox_lines.h"
#include "text/lines.h"
#include "view/mboxrd_entry.h"
#include "view/store_folder.h"

namespace lettora::view {
namespace {

// Thrown out of the writing when the progress is cancelled, so that no file is left.
struct ExportCancelled {};

std::filesystem::path folderOf(const std::string& file) {
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  return parent.empty() ? "." : parent;
}

// The address for the "From " line: the first From address, else the Sender's.
std::string senderAddress(const mime::Message& message) {
  if (!message.fromList().empty() && !message.fromList()[0].address().empty()) {
    return message.fromList()[0].address();
  }
  return message.sender().address();
}

// A message file that kept the "From " line of the mailbox it came from: that line is no part
// of the message, and the separator written before it takes its place.
BytesView withoutEnvelopeLine(BytesView message) {
  if (!stores::isMboxFromLine(message)) return message;
  return message.substr(text::lfLineAt(message, 0).next);
}

// One pass over the rows into one mailbox file.
class MboxPass {
 public:
  MboxPass(const StoreView& list, EntryLoader& loader, const std::vector<std::size_t>& rows,
           const Progress& progress)
      : m_list(list), m_loader(loader), m_rows(rows), m_progress(progress) {}

  void write(std::ostream& out) {
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
      if (!m_progress.advance(row, m_rows.size())) throw ExportCancelled{};
      ++m_messages;
      const stores::ViewerNode& node = m_list.entry(m_rows[row]).node;
      Bytes stored;
      try {
        stored = m_loader.storedMessage(node);
      } catch (const Error& e) {
        m_skipped.push_back(std::to_string(node.index + 1) + ": " + e.what());
        continue;
      }
      const BytesView message = withoutEnvelopeLine(stored);
      m_header.loadFromText(message, true);
      // A message without a Date field: when an Outlook Express store received it.
      const DateTime date =
          m_header.date() ? m_header.date() : m_loader.store().msgInfo(node).receivedDate;
      writeMboxrdEntry(out, mboxFromLine(senderAddress(m_header), date), message);
      ++m_written;
    }
  }

  enum class Outcome { Written, Cancelled, GivenUp };

  // The counts of the pass, with the skipped entries reported. Messages are saved only when the
  // file was written; a file given up counts as failed.
  SaveResult finish(const std::string& file, Outcome outcome,
                    const SaveCallbacks& callbacks) const {
    for (const std::string& line : m_skipped) {
      if (callbacks.entrySkipped) callbacks.entrySkipped(line);
    }
    SaveResult result;
    result.mode = SaveMode::Mbox;
    result.folder = file;
    result.messages = m_messages;
    result.saved = outcome == Outcome::Written ? m_written : 0;
    result.failed = static_cast<int>(m_skipped.size()) + (outcome == Outcome::GivenUp ? 1 : 0);
    result.cancelled = outcome == Outcome::Cancelled;
    return result;
  }

 private:
  const StoreView& m_list;
  EntryLoader& m_loader;
  const std::vector<std::size_t>& m_rows;
  const Progress& m_progress;
  mime::Message m_header;  // the header of the message written, for its "From " line
  std::vector<std::string> m_skipped;
  int m_messages = 0;
  int m_written = 0;
};

}  // namespace

SaveResult exportMbox(const StoreView& list, EntryLoader& loader, MboxTarget target,
                      const SaveCallbacks& callbacks) {
  const TextCatalog& texts = *callbacks.texts;
  const StoreFolder storeFolder(loader.store());
  storeFolder.requireOutside(folderOf(target.file), texts);
  const std::vector<std::size_t> rows = list.checkedVisibleEntries();
  for (;;) {
    MboxPass pass(list, loader, rows, callbacks.progress);
    try {
      // A name asked for may point anywhere.
      storeFolder.requireOutside(folderOf(target.file), texts);
      platform::writeWholeFile(
          target.file, [&](std::ostream& out) { pass.write(out); },
          {.replaceExisting = target.replaceExisting, .modified = std::nullopt});
      return pass.finish(target.file, MboxPass::Outcome::Written, callbacks);
    } catch (const ExportCancelled&) {
      return pass.finish(target.file, MboxPass::Outcome::Cancelled, callbacks);
    } catch (const Error& e) {
      const std::string problem =
          formatText("%s: %s\r\n\r\n%s", {texts.pattern(TextId::Error), e.what(),
                                          texts.compose(TextId::MboxSaveProblem, {target.file})});
      if (callbacks.askNewFileName && callbacks.askNewFileName(problem, target.file)) {
        target.replaceExisting = false;
        continue;
      }
      if (callbacks.fileNotWritten) callbacks.fileNotWritten(e.what());
      return pass.finish(target.file, MboxPass::Outcome::GivenUp, callbacks);
    }
  }
}

}  // namespace lettora::view
