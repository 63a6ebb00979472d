// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/found_stores.h"

#include "fixtures/dbx_writer.h"
#include "fixtures/mbx_writer.h"
#include "fixtures/windows_profile_writer.h"

namespace lettora::gui::test {

namespace fs = std::filesystem;
using fixtures::regString;

// Writes both mail programs' files below one temporary directory, which sources() later points to.
// Identity {A} has its folder, while {B} names one that is never created.
FoundStores::FoundStores() {
  const fs::path account =
      fixtures::writeWinePrefix(dir.path() / "wine", "bob",
                                {{"Identities\\{A}", {regString("Username", "Main Identity")}},
                                 {"Identities\\{A}\\Software\\Microsoft\\Outlook Express\\5.0",
                                  {regString("Store Root", "%USERPROFILE%\\OE")}},
                                 {"Identities\\{B}", {regString("Username", "Gone")}},
                                 {"Identities\\{B}\\Software\\Microsoft\\Outlook Express\\5.0",
                                  {regString("Store Root", "%USERPROFILE%\\Missing")}}});
  dir.write("wine/drive_c/users/bob/OE/Inbox.dbx", fixtures::writeDbx({}).bytes);
  dir.write("wine/drive_c/users/bob/OE/Old.mbx", fixtures::writeMbx({}).mailbox);
  // canonical() needs an existing file, so it comes after the writing. It resolves symbolic links
  // in the temporary path, which could otherwise make equal paths compare unequal.
  inbox = fs::canonical(account / "OE/Inbox.dbx");
  // Only the account folder is made canonical, as canonical() fails for a path that does not
  // exist.
  missing = fs::canonical(account) / "Missing";

  dir.write("tb/profiles.ini", "[Profile0]\nPath=p\n");
  dir.write("tb/p/prefs.js",
            "user_pref(\"mail.root.none\", \"[ProfD]Mail\");\n"
            "user_pref(\"mail.server.server1.name\", \"bob@imap\");\n"
            "user_pref(\"mail.server.server1.directory-rel\", \"[ProfD]ImapMail/imap\");\n");
  // Seven bytes, the size the browser lists as "INBOX|7". Thunderbird keeps the folders inside a
  // mailbox in a directory ending in ".sbd".
  dir.write("tb/p/ImapMail/imap/INBOX", "From a\n");
  dir.write("tb/p/ImapMail/imap/INBOX.sbd/Work", "From b\n");
  imapWork = fs::canonical(dir.path() / "tb/p/ImapMail/imap/INBOX.sbd/Work");
}

discovery::StoreSources FoundStores::sources() const {
  discovery::StoreSources found;
  found.windowsProfiles.push_back(*platform::WindowsProfile::ofWinePrefix(dir.path() / "wine"));
  found.thunderbirdFolders = {dir.path() / "tb"};
  return found;
}

}  // namespace lettora::gui::test
