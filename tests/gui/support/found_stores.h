// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "discovery/store_sources.h"
#include "fixtures/temp_dir.h"

namespace lettora::gui::test {

// A user's stores as the discovery finds them: a Wine prefix whose Outlook Express identity
// "Main Identity" keeps Inbox.dbx and Old.mbx (and names a second identity whose folder is
// gone), and a Thunderbird profile whose IMAP account "bob@imap" holds INBOX and
// INBOX.sbd/Work.
struct FoundStores {
  FoundStores();

  // The sources over these stores, read afresh as the program reads them on every look.
  discovery::StoreSources sources() const;

  fixtures::TempDir dir;
  std::filesystem::path inbox;     // the identity's Inbox.dbx
  std::filesystem::path missing;   // the second identity's folder
  std::filesystem::path imapWork;  // the account's Work mailbox
};

}  // namespace lettora::gui::test
