// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/message_saver.h"

#include <optional>
#include <ostream>

#include "error.h"
#include "platform/whole_file_writer.h"
#include "view/attachment_name.h"
#include "view/mbox_export.h"
#include "view/program_texts.h"
#include "view/save_names.h"
#include "view/store_folder.h"

namespace lettora::view {
namespace {

// The message's date as the saved file's modification time, so that file managers sort
// saved mail by date; none for a message without a date.
std::optional<std::int64_t> modificationTime(const stores::ViewerNode& node) {
  const DateTime& date = node.header.timestamp;
  return date ? std::optional(date.utcSeconds()) : std::nullopt;
}

// Carries one save command from row to row. For each entry, save reads the text, derives a base
// name, parses the message and writes what the mode asks for, while the counts gather in m_result.
// A lettora::Error ends just the row or file it struck, so later rows still get their turn.
class Saver {
 public:
  // The member initializer copies `folder` for the attachment targets before the body moves it
  // into the result; the other way round they would get an emptied string. The folder check throws
  // out of the constructor, so a forbidden folder stops the command before any row is read.
  Saver(EntryLoader& loader, SaveMode mode, std::string folder, const SaveCallbacks& callbacks)
      : m_loader(loader),
        m_callbacks(callbacks),
        m_storeFolder(loader.store()),
        m_attachmentTargets(folder) {
    m_result.mode = mode;
    m_result.folder = std::move(folder);
    m_storeFolder.requireOutside(m_result.folder, *m_callbacks.texts);
  }

  void save(const ListEntry& entry) {
    // Counted before reading, so a row that is skipped below is still part of the total.
    ++m_result.messages;
    const stores::ViewerNode& node = entry.node;
    Bytes raw;
    try {
      // An e-mail file keeps the message as stored; the other modes work on the message as
      // a message window receives it.
      raw = m_result.mode == SaveMode::Eml ? m_loader.storedMessage(node)
                                           : m_loader.loadEntryText(node);
    } catch (const Error& e) {
      ++m_result.failed;
      // The line shows the row number counted from 1: index 0 gives "1: " and the error text.
      if (m_callbacks.entrySkipped) {
        m_callbacks.entrySkipped(std::to_string(node.index + 1) + ": " + e.what());
      }
      return;
    }
    const std::string base = saveBaseName(m_loader.store(), node, m_result.folder);
    // Writing the raw text needs no attachment content; the message writer and attachment
    // saving do.
    mime::Message& message =
        m_loader.loadMessage(raw, m_result.mode == SaveMode::Eml ? mime::AttachmentContent::Count
                                                                 : mime::AttachmentContent::Keep);
    switch (m_result.mode) {
      case SaveMode::Eml:
        // The name's extension is replaced, not doubled: an EML file "note.eml" is saved as
        // "note.eml" again, and "5_Plan" becomes "5_Plan.eml".
        writeWithRetry(entry, changeFileExt(base, ".eml"), [&](const std::string& target) {
          platform::writeWholeFile(
              target,
              [&](std::ostream& out) {
                out.write(raw.data(), static_cast<std::streamsize>(raw.size()));
              },
              {.replaceExisting = true, .modified = modificationTime(node)});
        });
        break;
      case SaveMode::Body:
        writeWithRetry(entry, changeFileExt(base, ".txt"),
                       [&](const std::string& target) { message.saveToFile(target, false); });
        break;
      case SaveMode::Attachments:
        saveAttachments(message, node.index);
        break;
      // saveAll passes this mode on before it creates a Saver, so the case only completes the
      // switch.
      case SaveMode::Mbox:  // one file for all rows: exportMbox
        break;
    }
  }

  const SaveResult& result() const { return m_result; }
  SaveResult cancelledResult() const {
    SaveResult result = m_result;
    result.cancelled = true;
    return result;
  }

 private:
  // Tries until the file is written or given up. `target` is a copy that askNewFileName may
  // change, and each new name passes the store folder check again. A refusal by that check is
  // caught like a failed write, so the user is asked for another name instead of the command
  // ending.
  template <typename Write>
  void writeWithRetry(const ListEntry& entry, std::string target, Write write) {
    for (;;) {
      try {
        // A name asked for may point anywhere.
        m_storeFolder.requireOutside(std::filesystem::path(target).parent_path(),
                                     *m_callbacks.texts);
        write(target);
        // Reached only when `write` returned without throwing, so a file that needed three tries
        // counts once.
        ++m_result.saved;
        return;
      } catch (const Error& e) {
        const std::string question = m_callbacks.texts->compose(
            TextId::SaveProblem, {entry.node.header.subject, fromCellText(entry.node.header)});
        // Gives "Error: reason", a blank line and the question. The temporary string from
        // pattern() lives until the end of this statement, which is long enough for the views that
        // formatText reads.
        const std::string problem = formatText(
            "%s: %s\r\n\r\n%s", {m_callbacks.texts->pattern(TextId::Error), e.what(), question});
        // Without a callback the file is given up at once; otherwise the loop would repeat the
        // same failing write forever.
        if (!m_callbacks.askNewFileName || !m_callbacks.askNewFileName(problem, target)) {
          giveUp(e);
          return;
        }
      }
    }
  }

  // Parts that are not attachments are passed over but still advance `i`, so the serial number
  // follows the position among all parts. Each attachment has its own try block: a failed one is
  // counted and reported without a question, and the next one follows.
  void saveAttachments(const mime::Message& message, std::int32_t index) {
    const auto& parts = message.messageParts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const auto* attachment = dynamic_cast<const mime::AttachmentFile*>(parts[i].get());
      if (!attachment) continue;
      const std::string name = attachmentName(*attachment, m_loader.serialNumber(i));
      try {
        attachment->saveToFile(m_attachmentTargets.next(name, index));
        ++m_result.attachments;
      } catch (const Error& e) {
        giveUp(e);
      }
    }
  }

  void giveUp(const Error& error) {
    ++m_result.failed;
    if (m_callbacks.fileNotWritten) m_callbacks.fileNotWritten(error.what());
  }

  EntryLoader& m_loader;
  // A reference, so the callbacks passed to saveAll must outlive the Saver.
  const SaveCallbacks& m_callbacks;
  StoreFolder m_storeFolder;
  AttachmentTargets m_attachmentTargets;
  SaveResult m_result;
};

}  // namespace

// With 5 attachments from 3 messages and 1 failure the text ends in "/out/ - 1 failed". The values
// must stand in the order of the pattern's placeholders, since they are filled by position.
std::string SaveResult::statusText(const TextCatalog& texts) const {
  std::string text = mode == SaveMode::Attachments
                         ? texts.compose(TextId::AttSaved, {std::to_string(attachments),
                                                            std::to_string(messages), folder})
                         : texts.compose(TextId::MsgSaved, {std::to_string(saved), folder});
  if (failed > 0) text += " - " + texts.compose(TextId::SaveFailed, {std::to_string(failed)});
  return text;
}

SaveResult saveAll(const StoreView& list, EntryLoader& loader, SaveMode mode, std::string folder,
                   const SaveCallbacks& callbacks) {
  // Must come before the "/" is added, because in this mode `folder` names a file.
  if (mode == SaveMode::Mbox) return exportMbox(list, loader, {std::move(folder)}, callbacks);
  // File names are appended to the folder by plain concatenation, so "/out" has to become "/out/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  Saver saver(loader, mode, std::move(folder), callbacks);
  // The rows are fixed here; check marks changed while saving runs do not alter what is saved.
  const std::vector<std::size_t> rows = list.checkedVisibleEntries();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Asked before each row with the number of rows already done: 0, 1 and 2 of 3 for three rows.
    if (!callbacks.progress.advance(row, rows.size())) return saver.cancelledResult();
    saver.save(list.entry(rows[row]));
  }
  return saver.result();
}

}  // namespace lettora::view
