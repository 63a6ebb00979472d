// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/message_saver.h"

#include <fstream>

#include "error.h"
#include "view/attachment_name.h"
#include "view/program_texts.h"
#include "view/save_names.h"

namespace lettora::view {
namespace {

// A name with a zero byte would reach the file system cut short, as another file.
void requireWholeName(const std::string& target) {
  if (target.find('\0') != std::string::npos) throw Error("Cannot create file " + target);
}

void writeFile(const std::string& target, BytesView bytes) {
  requireWholeName(target);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) throw Error("Cannot create file " + target);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw Error("Cannot write file " + target);
}

class Saver {
 public:
  Saver(EntryLoader& loader, SaveMode mode, std::string folder, const SaveCallbacks& callbacks)
      : m_loader(loader), m_callbacks(callbacks), m_attachmentTargets(folder) {
    m_result.mode = mode;
    m_result.folder = std::move(folder);
  }

  void save(const ListEntry& entry) {
    ++m_result.messages;
    const stores::ViewerNode& node = entry.node;
    Bytes raw;
    if (node.kind == stores::StoreKind::OutlookExpress) {
      try {
        raw = m_loader.loadEntryText(node);
      } catch (const Error& e) {
        if (m_callbacks.entrySkipped) {
          m_callbacks.entrySkipped(std::to_string(node.index + 1) + ": " + e.what());
        }
        return;
      }
    } else {
      raw = m_loader.loadEntryText(node);
    }
    const std::string base = saveBaseName(m_loader.store(), node, m_result.folder);
    // Writing the raw text needs no attachment content; the message writer and attachment
    // saving do.
    mime::Message& message =
        m_loader.loadMessage(raw, m_result.mode == SaveMode::Eml ? mime::AttachmentContent::Count
                                                                 : mime::AttachmentContent::Keep);
    switch (m_result.mode) {
      case SaveMode::Eml:
        writeWithRetry(entry, changeFileExt(base, ".eml"),
                       [&](const std::string& target) { writeFile(target, raw); });
        break;
      case SaveMode::Body:
        writeWithRetry(entry, changeFileExt(base, ".txt"), [&](const std::string& target) {
          requireWholeName(target);
          message.saveToFile(target, false);
        });
        break;
      case SaveMode::Attachments:
        saveAttachments(message, node.index);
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
  template <typename Write>
  void writeWithRetry(const ListEntry& entry, std::string target, Write write) {
    for (;;) {
      try {
        write(target);
        return;
      } catch (const Error& e) {
        const std::string question =
            m_callbacks.texts->compose(TextId::SaveProblem,
                       {entry.node.header.subject, fromCellText(entry.node.header)});
        const std::string problem =
            formatText("%s: %s\r\n\r\n%s", {m_callbacks.texts->pattern(TextId::Error), e.what(), question});
        if (!m_callbacks.askNewFileName || !m_callbacks.askNewFileName(problem, target)) return;
      }
    }
  }

  void saveAttachments(const mime::Message& message, std::int32_t index) {
    const auto& parts = message.messageParts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const auto* attachment = dynamic_cast<const mime::AttachmentFile*>(parts[i].get());
      if (!attachment) continue;
      const std::string name = attachmentName(*attachment, m_loader.serialNumber(i));
      const std::string target = m_attachmentTargets.next(name, index);
      requireWholeName(target);
      attachment->saveToFile(target);
      ++m_result.attachments;
    }
  }

  EntryLoader& m_loader;
  const SaveCallbacks& m_callbacks;
  AttachmentTargets m_attachmentTargets;
  SaveResult m_result;
};

}  // namespace

std::string SaveResult::statusText(const TextCatalog& texts) const {
  if (mode == SaveMode::Attachments) {
    return texts.compose(TextId::AttSaved,
                      {std::to_string(attachments), std::to_string(messages), folder});
  }
  return texts.compose(TextId::MsgSaved, {std::to_string(messages), folder});
}

SaveResult saveAll(const StoreView& list, EntryLoader& loader, SaveMode mode, std::string folder,
                   const SaveCallbacks& callbacks) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  Saver saver(loader, mode, std::move(folder), callbacks);
  const std::vector<std::size_t> rows = list.checkedVisibleEntries();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (!callbacks.progress.advance(row, rows.size())) return saver.cancelledResult();
    saver.save(list.entry(rows[row]));
  }
  return saver.result();
}

}  // namespace lettora::view
