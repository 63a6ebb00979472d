// SPDX-License-Identifier: GPL-3.0-or-later
// The prefs.js reader and the account folders of Thunderbird's profiles.
#include <gtest/gtest.h>

#include <fstream>

#include "discovery/prefs_js.h"
#include "discovery/thunderbird_folders.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"
#include "fixtures/windows_profile_writer.h"
#include "stores/byte_source.h"

namespace lettora {
namespace {

namespace fs = std::filesystem;

// One line of a preference file and what the reader should make of it.
struct PrefRow : fixtures::NamedRow {
  std::string line;
  std::string prefName;
  // The value is kept as text whatever its kind, so a number is expected as "2" and a boolean as
  // "true".
  std::string value;
};

class PrefsJsLineTest : public ::testing::TestWithParam<PrefRow> {};

TEST_P(PrefsJsLineTest, GivesNameAndValueWithoutTheirQuotes) {
  const PrefRow& row = GetParam();
  const fixtures::TempDir dir;
  discovery::PrefsJs prefs;
  // The comment, the blank line and the Windows line ends surround the line on purpose: a count of
  // 1 shows that the first two are skipped, and the value check shows that no carriage return
  // sticks to it.
  prefs.setFileName(dir.write("prefs.js", "// comment\r\n\r\n" + row.line + "\r\n"));
  ASSERT_EQ(prefs.userPrefCount(), 1u);
  EXPECT_EQ(prefs.userPref(0).name, row.prefName);
  EXPECT_EQ(prefs.userPref(0).value, row.value);
}

// The reader removes the outer quotes but does not undo escapes, so doubled backslashes come back
// doubled. The keyword is recognised in capitals too. In the last row the literal is split before
// the "e", because C++ would otherwise read that letter as another digit of the hexadecimal
// escape.
INSTANTIATE_TEST_SUITE_P(
    Lines, PrefsJsLineTest,
    ::testing::Values(
        PrefRow{"QuotedString", R"(user_pref("mail.server.server1.name", "Local Folders");)",
                "mail.server.server1.name", "Local Folders"},
        PrefRow{"IndentedByATab", "\tuser_pref(\"mail.server.server1.name\", \"Local Folders\");",
                "mail.server.server1.name", "Local Folders"},
        PrefRow{"DoubledBackslashesStay",
                R"(user_pref("mail.server.server2.directory-rel", "[ProfD]Mail\\pop.example.org");)",
                "mail.server.server2.directory-rel", R"([ProfD]Mail\\pop.example.org)"},
        PrefRow{"Number", R"(user_pref("mail.server.server2.port", 2);)", "mail.server.server2.port",
                "2"},
        PrefRow{"Boolean", R"(USER_PREF("mail.check_new", true);)", "mail.check_new", "true"},
        PrefRow{"UnicodeText", "user_pref(\"n\", \"Gr\xC3\xBC\xC3\x9F" "e\");", "n",
                "Gr\xC3\xBC\xC3\x9F" "e"}),
    fixtures::rowName<PrefRow>);

TEST(PrefsJsTest, OtherLinesAreSkippedAndFilesAppend) {
  const fixtures::TempDir dir;
  discovery::PrefsJs prefs;
  // Two of the four lines count: pref() is a different keyword, and the third argument-like text
  // sits inside a comment. The two entries that differ only in case are both kept.
  prefs.setFileName(dir.write("a.js", "pref(\"x\", 1);\n/* user_pref(\"y\", 2); */\n"
                                      "user_pref(\"Twice\", \"first\");\n"
                                      "user_pref(\"twice\", \"second\");\n"));
  // The second file starts with a UTF-8 byte order mark, which must not hide its first line. Its
  // entry joins those already read, making 2 + 1 = 3, while fileName() moves on to the newer file.
  prefs.setFileName(dir.write("b.js", "\xEF\xBB\xBFuser_pref(\"later\", 3);\n"));
  EXPECT_EQ(prefs.fileName(), dir.path() / "b.js");
  ASSERT_EQ(prefs.userPrefCount(), 3u);
  // The lookup ignores case and takes the earliest entry when a name occurs twice.
  EXPECT_EQ(prefs.userPrefByName("TWICE").value, "first");
  EXPECT_EQ(prefs.userPref(2).name, "later");
  // An unknown name gives an entry with empty fields and no exception, so a caller can tell by the
  // empty name. A file that cannot be opened does throw.
  EXPECT_EQ(prefs.userPrefByName("missing").name, "");
  EXPECT_THROW(prefs.setFileName(dir.path() / "none.js"), stores::FileError);
}

// A Thunderbird folder with profiles.ini, written for one test.
class ThunderbirdFoldersTest : public ::testing::Test {
 protected:
  // Paths are given relative to the temporary folder, here as in mailFolder() and root().
  fs::path write(const std::string& relative, const std::string& text) {
    return m_dir.write(relative, text);
  }
  fs::path mailFolder(const std::string& relative) {
    // The folder is created before it is made canonical, which needs it to exist. Tests call this
    // before accounts(), since a server whose folder is missing is not listed as an account.
    fs::create_directories(m_dir.path() / relative);
    return fs::canonical(m_dir.path() / relative);
  }
  // Name and folder of each account found in the roots.
  std::vector<std::pair<std::string, fs::path>> accounts(
      const std::vector<discovery::ThunderbirdRoot>& roots) {
    // The whole result is kept in the fixture, so a test can look at the messages in
    // m_found.information after it has compared the accounts.
    m_found = discovery::thunderbirdFolders(roots);
    std::vector<std::pair<std::string, fs::path>> found;
    for (const auto& account : m_found.accounts) found.emplace_back(account.name, account.folder);
    return found;
  }
  discovery::ThunderbirdRoot root(const std::string& relative) {
    // The null pointer means the folder belongs to no Windows profile; the last test passes a
    // profile here instead.
    return {m_dir.path() / relative, nullptr};
  }

  fixtures::TempDir m_dir;
  discovery::ThunderbirdFolders m_found;
};

// The value is written without escaping, so a caller that wants backslashes in the file has to
// pass them already doubled, as a preference file holds them.
std::string pref(const std::string& name, const std::string& value) {
  return "user_pref(\"" + name + "\", \"" + value + "\");\n";
}
// The two preferences that make up an account here, for example mail.server.server1.name and
// mail.server.server1.directory-rel.
std::string server(int number, const std::string& name, const std::string& folder) {
  const std::string prefix = "mail.server.server" + std::to_string(number) + ".";
  return pref(prefix + "name", name) + pref(prefix + "directory-rel", folder);
}

TEST_F(ThunderbirdFoldersTest, AccountsOfAProfileWithTheirFolders) {
  write("tb/profiles.ini", "[General]\nStartWithLastProfile=1\n\n"
                           "[Profile0]\nName=default\nIsRelative=1\nPath=Profiles/abc.default\n");
  const fs::path local = mailFolder("tb/Profiles/abc.default/Mail/Local Folders");
  const fs::path imap = mailFolder("tb/Profiles/abc.default/ImapMail/imap.example.org");
  // This folder lies beside "tb". Three steps up from tb/Profiles/abc.default pass Profiles and tb
  // and arrive at the temporary folder, so "[ProfD]../../../Archive/Mail" ends here.
  const fs::path outside = mailFolder("Archive/Mail");
  const fs::path pop = mailFolder("tb/Profiles/abc.default/Mail/pop.example.org");
  write("tb/Profiles/abc.default/prefs.js",
        pref("mail.root.none", "[ProfD]Mail") +
            server(1, "Local Folders", "[ProfD]Mail/Local Folders") +
            server(2, "bob@example.org", R"([ProfD]ImapMail\\imap.example.org\\)") +
            // Climbs out of the profile: shown as the real folder it names.
            server(3, "Archive", "[ProfD]../../../Archive/Mail") +
            // A relative path without [ProfD] names a folder of the profile.
            server(4, "Relative", "Mail/pop.example.org") +
            // Deferred to another account: left out even though its folder exists.
            server(5, "Deferred", "[ProfD]Mail/pop.example.org") +
            pref("mail.server.server5.deferred_to_account", "account1") +
            server(6, "Missing", "[ProfD]Mail/gone") +
            // Servers above 254 are never looked at.
            server(255, "Too far", "[ProfD]Mail/Local Folders"));
  // The accounts come in server order, and with a single profile their names carry no profile
  // name.
  EXPECT_EQ(accounts({root("tb")}),
            (std::vector<std::pair<std::string, fs::path>>{{"Local Folders", local},
                                                           {"bob@example.org", imap},
                                                           {"Archive", outside},
                                                           {"Relative", pop}}));
  // Only server 6 is reported. The deferred server and server 255 are left out without a message.
  ASSERT_EQ(m_found.information.size(), 1u);
  EXPECT_NE(m_found.information[0].find("Mail/gone"), std::string::npos) << m_found.information[0];
}

TEST_F(ThunderbirdFoldersTest, EveryProfileIsListedWithItsName) {
  // Profile1 stands before Profile0 in the file, yet the result lists "home" first, so the order
  // follows the section numbers and not the lines.
  write("tb/profiles.ini",
        "[Profile1]\nName=work\nPath=work.profile\n"
        "[Profile0]\nName=home\nPath=home.profile\n"
        "[Profile2]\nName=empty\nPath=empty.profile\n"
        "[Profile3]\nName=absolute\nIsRelative=0\nPath=" +
            (m_dir.path() / "elsewhere").string() + "\n");
  const fs::path home = mailFolder("tb/home.profile/Mail/Local Folders");
  const fs::path work = mailFolder("tb/work.profile/Mail/Local Folders");
  const fs::path elsewhere = mailFolder("elsewhere/Mail/Local Folders");
  // This profile has a folder but no preference file. It must add no accounts and must not stop
  // the search before the profile that follows.
  mailFolder("tb/empty.profile");
  // The value "x" is no real folder, which is enough here: the root preference has to be there,
  // but the accounts are found through their own folders.
  const std::string prefs = pref("mail.root.none", "x") + server(1, "Local Folders", "[ProfD]Mail/Local Folders");
  write("tb/home.profile/prefs.js", prefs);
  write("tb/work.profile/prefs.js", prefs);
  // Both preference files of a profile are read, prefs.js.init first.
  write("elsewhere/prefs.js.init", prefs);
  // Both files of this profile hold the same server, so its account is expected twice below; equal
  // entries are not merged. The profile name in brackets tells apart accounts that share the name
  // "Local Folders".
  write("elsewhere/prefs.js", prefs);
  EXPECT_EQ(accounts({root("tb")}),
            (std::vector<std::pair<std::string, fs::path>>{{"Local Folders (home)", home},
                                                           {"Local Folders (work)", work},
                                                           {"Local Folders (absolute)", elsewhere},
                                                           {"Local Folders (absolute)", elsewhere}}));
}

TEST_F(ThunderbirdFoldersTest, WithoutMailRootAProfileHasNoAccounts) {
  write("tb/profiles.ini", "[Profile0]\nPath=p\n");
  mailFolder("tb/p/Mail/Local Folders");
  // The server and its folder are both in order; the missing mail.root.none alone keeps the
  // account out.
  write("tb/p/prefs.js", server(1, "Local Folders", "[ProfD]Mail/Local Folders"));
  // The second root does not exist and must add nothing rather than fail.
  EXPECT_TRUE(accounts({root("tb"), root("no-such-folder")}).empty());
}

TEST_F(ThunderbirdFoldersTest, AWindowsProfileNamesItsFoldersTheWindowsWay) {
  const fs::path account = fixtures::writeWinePrefix(m_dir.path() / "prefix", "bob", {});
  // The root given to the search holds the address of this object, so it has to live until
  // accounts() has returned.
  const auto profile = *platform::WindowsProfile::ofWinePrefix(m_dir.path() / "prefix");
  const fs::path roaming = account / "AppData/Roaming/Thunderbird";
  fs::create_directories(roaming);
  // Relative paths with "/", an absolute one with a drive letter; names ignore case.
  write((roaming / "profiles.ini").lexically_relative(m_dir.path()).string(),
        "[Profile0]\r\nName=default\r\nPath=profiles/X.default\r\n"
        "[Profile1]\r\nName=second\r\nPath=C:/users/BOB/tb2\r\n");
  // The folder on disk is Profiles/x.default while profiles.ini says profiles/X.default. On a file
  // system that tells case apart, the path is found only by comparing names the Windows way. The
  // path is made relative because mailFolder() puts the temporary folder in front again.
  const fs::path first = mailFolder((roaming / "Profiles/x.default/Mail/Local Folders")
                                        .lexically_relative(m_dir.path()).string());
  const fs::path second = mailFolder((account / "tb2/Mail/pop").lexically_relative(m_dir.path()).string());
  write((roaming / "Profiles/x.default/prefs.js").lexically_relative(m_dir.path()).string(),
        pref("mail.root.none", R"(C:\\users\\bob\\Mail)") +
            server(1, "Local Folders", R"([ProfD]mail\\local folders)"));
  // An absolute Windows path in place of [ProfD]: drive c: stands for the prefix's drive_c folder,
  // so with case ignored and the doubled and closing backslashes handled it leads to tb2/Mail/pop
  // in the account.
  write((account / "tb2/prefs.js").lexically_relative(m_dir.path()).string(),
        pref("mail.root.none", "x") + server(1, "POP", R"(c:\\Users\\bob\\TB2\\Mail\\POP\\)"));
  // The expected folders are the spellings found on disk, not those written in the settings.
  EXPECT_EQ(accounts({{roaming, &profile}}),
            (std::vector<std::pair<std::string, fs::path>>{{"Local Folders (default)", first},
                                                           {"POP (second)", second}}));
}

}  // namespace
}  // namespace lettora
