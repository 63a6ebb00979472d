// SPDX-License-Identifier: GPL-3.0-or-later
// The store browser's three tree shapes over a fake Wine prefix and Thunderbird folder.
#include <gtest/gtest.h>

#include <fstream>

#include "discovery/store_tree.h"
#include "fixtures/dbx_writer.h"
#include "fixtures/mbx_writer.h"
#include "fixtures/temp_dir.h"
#include "fixtures/windows_profile_writer.h"

namespace lettora {
namespace {

namespace fs = std::filesystem;
using discovery::StoreNode;
using fixtures::regString;

// The tree as indented lines "name|relative path|size", children below their parent.
void describe(const StoreNode& node, const fs::path& base, int level, std::vector<std::string>& out) {
  // A node without a path gives an empty middle field, as in "Main Identity||0".
  const std::string path = node.path.empty() ? "" : node.path.lexically_relative(base).string();
  // Each level indents by two spaces, so a grandchild of a root starts after four. The expected
  // lists below rely on this to show nesting in a flat list of lines.
  out.push_back(std::string(2 * static_cast<std::size_t>(level), ' ') + node.name + "|" + path +
                "|" + std::to_string(node.size));
  for (const StoreNode& child : node.children) describe(child, base, level + 1, out);
}

// Lays out files in a temporary folder and collects the places to search in m_sources, which each
// test then passes to one of the tree builders.
class StoreTreeTest : public ::testing::Test {
 protected:
  void file(const std::string& relative, const Bytes& content) {
    const fs::path path = m_dir.path() / relative;
    fs::create_directories(path.parent_path());
    // Binary mode keeps line ends as they are, so the size on disk equals the length of the
    // content that the expected lines are computed from.
    std::ofstream(path, std::ios::binary) << content;
  }
  // A Wine prefix whose user has `keys`; m_account is then its folder.
  void wine(const std::vector<fixtures::RegKey>& keys) {
    fixtures::writeWinePrefix(m_dir.path() / "prefix", "bob", keys);
    m_sources.windowsProfiles.push_back(
        *platform::WindowsProfile::ofWinePrefix(m_dir.path() / "prefix"));
    // The prefix has to be written before this, since canonical() needs an existing folder.
    // Relative paths in describe() are worked out from the text alone, so a base with an
    // unresolved link in it would not match the node paths.
    m_account = fs::canonical(m_dir.path() / "prefix/drive_c/users/bob");
  }
  std::vector<std::string> lines(const discovery::StoreTree& tree, const fs::path& base) {
    std::vector<std::string> out;
    for (const StoreNode& root : tree.roots) describe(root, base, 0, out);
    return out;
  }

  fixtures::TempDir m_dir;
  discovery::StoreSources m_sources;
  fs::path m_account;
};

TEST_F(StoreTreeTest, OutlookExpressIdentitiesHoldTheirMailboxFilesByTheirFolderNames) {
  const std::string store = "%USERPROFILE%\\OE";
  // Identity {A} has a store on disk; the store root of {B} points to a folder that is not
  // created.
  wine({{"Identities\\{A}", {regString("Username", "Main Identity")}},
        {"Identities\\{A}\\Software\\Microsoft\\Outlook Express\\5.0", {regString("Store Root", store)}},
        {"Identities\\{B}", {regString("Username", "Gone")}},
        {"Identities\\{B}\\Software\\Microsoft\\Outlook Express\\5.0",
         {regString("Store Root", "%USERPROFILE%\\Missing")}}});
  // The fixture writers produce real store headers, which matters here: the tree tells mailbox
  // files from others by content as well as by extension.
  const Bytes inbox = fixtures::writeDbx({}).bytes;
  // The folder list names the folders as the user renamed them, and is listed itself.
  const Bytes folderList = fixtures::writeDbxFolderList({{0, 0xFFFFFFFF, "Outlook Express", ""},
                                                         {4, 0, "Posteingang", "INBOX.DBX"},
                                                         {5, 0, "Gone", "Gone.dbx"}})
                               .bytes;
  const Bytes old = fixtures::writeMbx({}).mailbox;
  // On disk the file is Inbox.dbx but the folder list says INBOX.DBX, so the name "Posteingang" is
  // found only if case is ignored.
  file("prefix/drive_c/users/bob/OE/Inbox.dbx", inbox);
  file("prefix/drive_c/users/bob/OE/Folders.dbx", folderList);
  file("prefix/drive_c/users/bob/OE/Old.mbx", old);
  // Long enough to be examined but no store: it is left out without a message. Short.dbx, with two
  // bytes, is left out as well but is reported.
  file("prefix/drive_c/users/bob/OE/Foreign.dbx", "JUNKJUNK");
  file("prefix/drive_c/users/bob/OE/Short.dbx", "ab");
  file("prefix/drive_c/users/bob/OE/Old.idx", "index");
  const auto tree = discovery::outlookExpressTree(m_sources);
  // The list entry for Gone.dbx has no file and therefore no node. Old.mbx has no entry, so its
  // own name without the extension is used. The identity "Gone" is absent because its folder does
  // not exist.
  EXPECT_EQ(lines(tree, m_account / "OE"),
            (std::vector<std::string>{"Main Identity||0",
                                      "  Folders|Folders.dbx|" + std::to_string(folderList.size()),
                                      "  Posteingang|Inbox.dbx|" + std::to_string(inbox.size()),
                                      "  Old|Old.mbx|" + std::to_string(old.size())}));
  EXPECT_FALSE(tree.roots[0].children[0].timestamp.isEmpty());
  // The missing store folder and the short file are told, not shown.
  ASSERT_EQ(tree.information.size(), 2u);
  // The messages follow the order of the identities: the short file belongs to the first, the
  // missing folder to the second.
  EXPECT_NE(tree.information[0].find("Short.dbx"), std::string::npos) << tree.information[0];
  EXPECT_EQ(tree.information[1], "Folder " + (m_account / "Missing").string() + " does not exist.");
}

TEST_F(StoreTreeTest, MailFoldersNestAsOnDisk) {
  // Both clients are set up in one account, so the tree must hold two roots, Windows Mail before
  // Windows Live Mail.
  wine({{"Software\\Microsoft\\Windows Mail",
         {regString("Store Root", "%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows Mail")}},
        {"Software\\Microsoft\\Windows Live Mail",
         {regString("Store Root", "%USERPROFILE%\\Live"),
          regString("Default Mail Account", "a.oeaccount")}}});
  // A node's size adds up the .eml files directly in its folder: Inbox has 5 + 3 = 8. The text
  // file is not counted, and neither are the 2 bytes in Inbox/Old, which show on that folder's own
  // node.
  file("prefix/drive_c/users/bob/AppData/Local/Microsoft/Windows Mail/Local Folders/Inbox/1.eml", "12345");
  file("prefix/drive_c/users/bob/AppData/Local/Microsoft/Windows Mail/Local Folders/Inbox/2.eml", "123");
  file("prefix/drive_c/users/bob/AppData/Local/Microsoft/Windows Mail/Local Folders/Inbox/x.txt", "1");
  file("prefix/drive_c/users/bob/AppData/Local/Microsoft/Windows Mail/Local Folders/Inbox/Old/3.eml", "12");
  // Sent holds no message itself, only a subfolder with one. It must still appear, with size 0, or
  // Old would have no parent.
  file("prefix/drive_c/users/bob/AppData/Local/Microsoft/Windows Mail/Local Folders/Sent/Old/4.eml", "1");
  // The default account file makes Live/Hotmail the store folder, so Inbox comes directly below
  // the client and Hotmail is no level of the tree.
  file("prefix/drive_c/users/bob/Live/Hotmail/a.oeaccount", "x");
  file("prefix/drive_c/users/bob/Live/Hotmail/Inbox/5.eml", "1234");
  const auto tree = discovery::mailFolderTree(m_sources);
  EXPECT_EQ(lines(tree, m_account),
            (std::vector<std::string>{
                "Windows Mail||0",
                "  Inbox|AppData/Local/Microsoft/Windows Mail/Local Folders/Inbox|8",
                "    Old|AppData/Local/Microsoft/Windows Mail/Local Folders/Inbox/Old|2",
                // A folder named like one of another branch still gets its own node.
                "  Sent|AppData/Local/Microsoft/Windows Mail/Local Folders/Sent|0",
                "    Old|AppData/Local/Microsoft/Windows Mail/Local Folders/Sent/Old|1",
                "Windows Live Mail||0",
                "  Inbox|Live/Hotmail/Inbox|4"}));
  EXPECT_TRUE(tree.information.empty());
}

TEST_F(StoreTreeTest, ThunderbirdMailboxesNestByTheirSbdFolders) {
  file("tb/profiles.ini", "[Profile0]\nPath=p\n");
  // The tree needs mail.root.none to be present before the profile's servers are considered. The
  // two servers become the two root nodes, in the order of their numbers.
  file("tb/p/prefs.js",
       "user_pref(\"mail.root.none\", \"[ProfD]Mail\");\n"
       "user_pref(\"mail.server.server1.name\", \"bob@imap\");\n"
       "user_pref(\"mail.server.server1.directory-rel\", \"[ProfD]ImapMail/imap\");\n"
       "user_pref(\"mail.server.server2.name\", \"Local Folders\");\n"
       "user_pref(\"mail.server.server2.directory-rel\", \"[ProfD]Mail/Local Folders\");\n");
  file("tb/p/ImapMail/imap/INBOX", "12");
  // An index file beside its mailbox, which must not become a node.
  file("tb/p/ImapMail/imap/INBOX.msf", "1");
  // The content of INBOX.sbd is expected beside INBOX and not below it, unlike Archives.sbd, whose
  // mailbox 2019 is nested one level deeper.
  file("tb/p/ImapMail/imap/INBOX.sbd/Work", "123");
  file("tb/p/Mail/Local Folders/Archives", "1234");
  file("tb/p/Mail/Local Folders/Archives.sbd/2019", "12345");
  // There is no mailbox file named Projects, so its node has to borrow the path and the size 1
  // from Alpha.
  file("tb/p/Mail/Local Folders/Projects.sbd/Alpha", "1");
  m_sources.thunderbirdFolders = {m_dir.path() / "tb"};
  const auto tree = discovery::thunderbirdTree(m_sources);
  const fs::path profile = fs::canonical(m_dir.path() / "tb/p");
  EXPECT_EQ(lines(tree, profile),
            (std::vector<std::string>{
                // The account node carries the data of its first mailbox.
                "bob@imap|ImapMail/imap/INBOX|2",
                "  INBOX|ImapMail/imap/INBOX|2",
                "  Work|ImapMail/imap/INBOX.sbd/Work|3",
                "Local Folders|Mail/Local Folders/Archives|4",
                "  Archives|Mail/Local Folders/Archives|4",
                "    2019|Mail/Local Folders/Archives.sbd/2019|5",
                // A .sbd folder without a mailbox of its own: the first mailbox inside.
                "  Projects|Mail/Local Folders/Projects.sbd/Alpha|1",
                "    Alpha|Mail/Local Folders/Projects.sbd/Alpha|1"}));
}

TEST(StoreCellsTest, OnlyChoosableNodesShowSizeAndTimestamp) {
  // The size does not fit in 32 bits, so a narrowing conversion on the way to the cell would show.
  // The timestamp is the start of the Unix epoch, which must still count as a set time.
  const StoreNode big{"Archive", "/a/Archive", 5'000'000'000, DateTime::fromUtcSeconds(0), {}};
  // With 0 as the second argument the size and timestamp stay hidden although the node has both;
  // with 1 or 2 they are shown.
  EXPECT_EQ(discovery::storeNodeCells(big, 0, text::Locale::classic()),
            (std::array<std::string, 3>{"Archive", "", ""}));
  const auto cells = discovery::storeNodeCells(big, 2, text::Locale::classic());
  EXPECT_EQ(cells[1], "5000000000");  // the full size, no grouping
  EXPECT_FALSE(cells[2].empty());
  // A size of -1 is printed as it is, and an unset timestamp gives an empty cell.
  const StoreNode gone{"Gone", "/a/Gone", -1, {}, {}};
  EXPECT_EQ(discovery::storeNodeCells(gone, 1, text::Locale::classic()),
            (std::array<std::string, 3>{"Gone", "-1", ""}));
}

TEST(StoreChainTest, NamesMergeIgnoringCaseAndKeepTheFirstEntrysData) {
  std::vector<StoreNode> roots;
  // Neither node exists yet, so both are created and both take the entry's data; that is why the
  // account later has the path /a/Inbox. The entry's own name is empty because the names come from
  // the chain.
  discovery::insertChain(roots, {"Account", "Inbox"}, {"", "/a/Inbox", 10, {}, {}});
  // Two of the three names match existing nodes except for case, so only Sub is created. The
  // result refers to the last node of the chain inside the tree itself, so it is read before
  // anything else is inserted.
  StoreNode& node = discovery::insertChain(roots, {"ACCOUNT", "inbox", "Sub"}, {"", "/a/Sub", 3, {}, {}});
  EXPECT_EQ(node.path, "/a/Sub");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0].path, "/a/Inbox");
  ASSERT_EQ(roots[0].children.size(), 1u);
  // The first spelling stays; the later "inbox" neither renames the node nor adds a second one.
  EXPECT_EQ(roots[0].children[0].name, "Inbox");
  EXPECT_EQ(roots[0].children[0].children[0].size, 3);
}

}  // namespace
}  // namespace lettora
