// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an Outlook Express store and listing its entries.
#include <optional>
#include <string>

#include "parallel/in_order.h"
#include "stores/dbx_reader.h"
#include "stores/entry_header.h"
#include "stores/line_list_text.h"
#include "stores/mbx_reader.h"
#include "stores/store.h"

namespace lettora::stores {
namespace {

inline constexpr const char* kFileNotSupported = "File is not in supported format.";

}  // namespace

void Store::loadOeStore(const std::filesystem::path& path, const Progress& progress) {
  // The first four bytes choose the reader, whatever the extension says.
  switch (OeReader::probe(path)) {
    case OeFileType::Oe4:
      m_oeReader = std::make_unique<MbxReader>(legacyEncoding());
      m_storeType = "Outlook Express 4";
      break;
    case OeFileType::Oe5:
      m_oeReader = std::make_unique<DbxReader>(legacyEncoding());
      m_storeType = "Outlook Express 5/6";
      break;
    default:
      throw OeReaderError(kFileNotSupported);
  }
  m_oeReader->setRecoverDeleted(m_options.recoverDeleted);
  m_oeReader->loadFromFile(path);
  m_oeReader->readMessages();
  if (m_oeReader->loaded()) fillOeList(progress);
}

void Store::fillOeList(const Progress& progress) {
  m_problems = m_oeReader->problems();
  const std::size_t count = m_oeReader->messageCount();
  m_entries.reserve(count);
  const unsigned threads = parallel::threadCountFor(m_options.threads.count);
  parallel::PerWorker<mime::Message> messages(m_message, threads);
  // An entry's node, and the problem line of an entry that could not be read.
  struct Listed {
    ViewerNode node;
    std::optional<std::string> problem;
  };
  const auto list = [&](std::size_t i, unsigned worker) {
    const MessageInfo& info = m_oeReader->msgInfo(i);
    Listed listed;
    ViewerNode& node = listed.node;
    node.index = static_cast<std::int32_t>(i);
    node.kind = StoreKind::OutlookExpress;
    node.deleted = info.deleted;
    // One entry that cannot be read is listed with empty columns; the rest of the store opens.
    try {
      mime::Message& message = messages[worker];
      message.loadListFields(mime::HeaderBlockView(crLfLines(m_oeReader->header(i))));
      fillHeaderFromMessage(node.header, message, locale());
    } catch (const Error& e) {
      listed.problem = std::to_string(i + 1) + ": " + e.what();
    }
    // Read state and attachments of these entries come from MessageInfo.flags.
    node.header.priority = info.priority;
    node.header.size = static_cast<std::int64_t>(info.size);
    return listed;
  };
  const auto take = [&](std::size_t, Listed&& listed) {
    if (listed.problem) m_problems.push_back(std::move(*listed.problem));
    m_entries.push_back(std::move(listed.node));
    return true;
  };
  m_listingCancelled = !parallel::forEachInOrder(threads, count, progress, list, take);
}

}  // namespace lettora::stores
