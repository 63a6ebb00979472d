// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mime/message.h"
#include "parallel/worker_pool.h"
#include "progress.h"
#include "stores/mbox_reader.h"
#include "stores/message_info.h"
#include "stores/oe_reader.h"
#include "stores/store_kind.h"
#include "stores/viewer_node.h"
#include "text/bytes.h"
#include "text/encoding.h"
#include "text/locale.h"

namespace lettora::stores {

struct StoreOptions {
  // "Evaluate attachment presence": EML and mailbox entries are parsed whole while listing so
  // that attachment parts mark them; otherwise only their header blocks are parsed.
  bool evaluateAttachments = true;
  // "Look for deleted messages": a .dbx store also lists the deleted messages whose data
  // blocks are still in the file, and entries of deleted messages (those an .idx file no
  // longer lists, those Thunderbird has expunged) are marked deleted. Otherwise the stores
  // list what they listed before and mark nothing.
  bool recoverDeleted = false;
  // The code page of the texts stored in Outlook Express files; null: windows-1252.
  const text::TextEncoding* legacyEncoding = nullptr;
  // How dates, sizes and texts are formatted and compared; null: the C locale.
  const text::Locale* locale = nullptr;
  // The threads that parse entries while listing and filtering.
  parallel::Threads threads{};
};

// What a message window is given for one entry.
struct MessageView {
  Bytes text;              // the raw message
  std::string caption;     // the window's caption
  std::string hint;        // the window-bar button's hint
  std::string sourceLine;  // where the message comes from
};

// One opened store as a store window holds it, without widgets: its entries in store order,
// the store-type text, the problems met while listing, and the raw text of any entry on
// demand. An Outlook Express store stays open for the object's life; EML and mailbox files
// are opened again on every access.
class Store {
 public:
  explicit Store(StoreOptions options = {});
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens the store at `path` as `kind`, replacing what was open before. Throws lettora::Error
  // (the reader's or the file system's message); the store-type text of an Outlook Express
  // store is set even then. `progress` hears of every entry listed (for a mailbox: bytes read
  // of the file's size); when it is cancelled the entries listed so far stay.
  void openFile(const std::filesystem::path& path, StoreKind kind,
                const Progress& progress = {});
  // The last listing stopped because its progress was cancelled.
  bool listingCancelled() const { return m_listingCancelled; }

  StoreKind kind() const { return m_kind; }
  const std::filesystem::path& path() const { return m_path; }
  const std::vector<ViewerNode>& entries() const { return m_entries; }
  // "Outlook Express 4", "Outlook Express 5/6", "Mozilla Thunderbird", "mbox" or "EML folder".
  const std::string& storeType() const { return m_storeType; }
  // The lines of the information panel: files or entries that could not be listed and
  // damage a reader worked around.
  const std::vector<std::string>& problems() const { return m_problems; }

  // The reader of an Outlook Express store; null for the other kinds.
  const OeReader* oeReader() const { return m_oeReader.get(); }
  // A copy of the reader's record of an Outlook Express entry; all zero for other kinds.
  const MessageInfo& msgInfo(const ViewerNode& node) const;
  // The locale of the options.
  const text::Locale& locale() const;
  // The threads of the options.
  const parallel::Threads& threads() const { return m_options.threads; }

  // The raw text of an entry as a line list holds it: every line followed by CR LF. Throws
  // lettora::Error when it cannot be read (an Outlook Express entry without text: "No text
  // found."; a file that has gone).
  Bytes loadEntryText(const ViewerNode& node) const;
  // The message of an entry as its store keeps it, the way a mail program would take it in
  // again: an Outlook Express entry's text, an EML file's bytes (a UTF-8 byte-order mark
  // dropped, UTF-16 as UTF-8), a mailbox message without what the mailbox added to it
  // (MboxText::Stored). Line breaks stay as stored. Throws lettora::Error as loadEntryText.
  Bytes storedMessage(const ViewerNode& node) const;
  // The text, caption, hint and source line a message window gets for the entry.
  MessageView messageView(const ViewerNode& node) const;

 private:
  void loadOeStore(const std::filesystem::path& path, const Progress& progress);
  void fillOeList(const Progress& progress);
  const text::TextEncoding& legacyEncoding() const;

  StoreOptions m_options;
  StoreKind m_kind = StoreKind::OutlookExpress;
  std::filesystem::path m_path;
  std::unique_ptr<OeReader> m_oeReader;
  mime::Message m_message;  // reused for every parse while listing
  std::vector<ViewerNode> m_entries;
  std::vector<std::string> m_problems;
  std::string m_storeType;
  std::optional<MboxListed> m_mboxListed;  // the mailbox file as it was listed
  bool m_listingCancelled = false;
};

}  // namespace lettora::stores
