// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/store.h"

#include <cstdio>

#include "stores/byte_source.h"
#include "stores/eml_folder.h"
#include "stores/line_list_text.h"
#include "stores/mbox_reader.h"
#include "text/strings.h"

namespace lettora::stores {
namespace {

// Opens a store of one of three kinds and serves its entries. openFile fills the entries, problem
// lines and store type; the other methods take a node from that list, and its own kind decides how
// its text is fetched. An Outlook Express node is only an index into m_oeReader, so it is
// meaningful only while the store it came from is open. EML and mailbox nodes carry the file name
// and are read from disk again.
std::string hexNumber(std::uint64_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%llX", static_cast<unsigned long long>(value));
  return buffer;
}

std::string captionOf(std::string_view name, std::int32_t index) {
  // Widened to 64 bits before adding 1, so the largest 32-bit index cannot overflow. Index 0 of
  // "Inbox" gives "Inbox: 1".
  return std::string(name) + ": " + std::to_string(static_cast<std::int64_t>(index) + 1);
}

std::string hintOf(std::string_view who, std::string_view subject) {
  return std::string(text::trim(std::string(who) + "\r\n" + std::string(subject)));
}

}  // namespace

Store::Store(StoreOptions options) : m_options(options) {}

const text::TextEncoding& Store::legacyEncoding() const {
  return m_options.legacyEncoding != nullptr ? *m_options.legacyEncoding
                                             : text::encodingForCodePage(1252);
}

void Store::openFile(const std::filesystem::path& path, StoreKind kind,
                     const Progress& progress) {
  // The old state goes before anything is opened. If opening throws, kind and path already name
  // the new store, while no entry of the old one is left.
  m_kind = kind;
  m_path = path;
  m_oeReader.reset();
  m_entries.clear();
  m_problems.clear();
  m_storeType.clear();
  m_listingCancelled = false;
  m_mboxListed.reset();
  switch (kind) {
    case StoreKind::OutlookExpress:
      loadOeStore(path, progress);
      break;
    case StoreKind::EmlFile: {
      auto listing =
          loadEmlFolder(path, m_options.evaluateAttachments, locale(), m_message, progress,
                        m_options.threads);
      m_entries = std::move(listing.nodes);
      m_problems = std::move(listing.problems);
      m_listingCancelled = listing.cancelled;
      m_storeType = "EML folder";
      break;
    }
    case StoreKind::MboxMessage: {
      auto listing =
          loadMboxFile(path, m_options.evaluateAttachments, locale(), m_message, progress,
                       m_options.threads);
      m_entries = std::move(listing.nodes);
      m_problems = std::move(listing.problems);
      m_listingCancelled = listing.cancelled;
      // Keeps the rule and file this listing used, so that later reads of its messages can be
      // given the same ones.
      m_mboxListed = MboxListed{listing.rule, listing.file};
      // loadMboxFile is not told about recoverDeleted, so the marks are taken off afterwards; the
      // entries themselves stay in the list.
      if (!m_options.recoverDeleted)
        for (ViewerNode& node : m_entries) node.deleted = false;
      m_storeType = listing.rule == MboxRule::Thunderbird ? "Mozilla Thunderbird" : "mbox";
      break;
    }
  }
  // The scratch message would otherwise hold the last entry's header as long as the store.
  m_message.clear();
}

const text::Locale& Store::locale() const {
  return m_options.locale != nullptr ? *m_options.locale : text::Locale::classic();
}

const MessageInfo& Store::msgInfo(const ViewerNode& node) const {
  static const MessageInfo kNone;
  if (node.kind != StoreKind::OutlookExpress || !m_oeReader) return kNone;
  // A negative index becomes a huge unsigned value, which the reader's range check answers with
  // its all-zero entry.
  return m_oeReader->msgInfo(static_cast<std::size_t>(node.index));
}

Bytes Store::loadEntryText(const ViewerNode& node) const {
  switch (node.kind) {
    case StoreKind::OutlookExpress:
      if (!m_oeReader) throw Error(kNoTextFound);
      // Line breaks are made CR LF here, while storedMessage returns the same reader text
      // untouched.
      return crLfLines(m_oeReader->msg(static_cast<std::size_t>(node.index)));
    case StoreKind::EmlFile:
      return loadLineListFile(node.fileName);
    case StoreKind::MboxMessage:
      // The listing's rule and file belong to the open mailbox only. A node naming another file
      // gets nullopt, and the test compares the path strings, so another spelling of the same path
      // counts as another file.
      return readMboxMessage(node.fileName, node.header.size, node.offset,
                             node.fileName == m_path.string() ? m_mboxListed : std::nullopt);
  }
  return {};
}

Bytes Store::storedMessage(const ViewerNode& node) const {
  switch (node.kind) {
    case StoreKind::OutlookExpress:
      if (!m_oeReader) throw Error(kNoTextFound);
      return m_oeReader->msg(static_cast<std::size_t>(node.index));
    case StoreKind::EmlFile: {
      Bytes bytes = readWholeFile(node.fileName);
      Bytes converted;
      const BytesView text = messageFileText(bytes, converted);
      if (text.size() == bytes.size()) return bytes;
      return Bytes(text);
    }
    case StoreKind::MboxMessage:
      return readMboxMessage(node.fileName, node.header.size, node.offset,
                             node.fileName == m_path.string() ? m_mboxListed : std::nullopt,
                             MboxText::Stored);
  }
  return {};
}

MessageView Store::messageView(const ViewerNode& node) const {
  MessageView view;
  if (node.kind == StoreKind::OutlookExpress) {
    if (!m_oeReader) throw Error(kNoTextFound);
    const auto index = static_cast<std::size_t>(node.index);
    const MessageInfo& info = m_oeReader->msgInfo(index);
    const std::string folder = m_oeReader->folderName();
    // An entry without text throws here, so the caller gets the error and never a half-filled
    // view. This text skips crLfLines, unlike that of the other kinds below.
    view.text = m_oeReader->msg(index);
    view.caption = captionOf(folder, node.index);
    view.hint = hintOf(info.senderName, info.subject);
    view.sourceLine = m_oeReader->fileName() + ": " + folder + ": " + hexNumber(info.address);
    return view;
  }
  view.text = loadEntryText(node);
  // The file name without its extension takes the folder's place: index 2 in "Archive.mbox" gives
  // "Archive: 3".
  view.caption = captionOf(std::filesystem::path(node.fileName).stem().string(), node.index);
  view.hint = hintOf(node.header.from, node.header.subject);
  view.sourceLine =
      node.kind == StoreKind::EmlFile
          ? node.fileName
          : node.fileName + ": " + hexNumber(static_cast<std::uint64_t>(node.position));
  return view;
}

}  // namespace lettora::stores
