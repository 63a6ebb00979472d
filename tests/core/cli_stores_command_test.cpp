// SPDX-License-Identifier: GPL-3.0-or-later
// lettora-cli stores: the stores of a Wine prefix, a named profile folder and Thunderbird's own
// folder, found through the environment as a user's session has it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "fixtures/cli_run.h"
#include "fixtures/dbx_writer.h"
#include "fixtures/temp_dir.h"
#include "fixtures/windows_profile_writer.h"

namespace lettora {
namespace {

namespace fs = std::filesystem;
using fixtures::regString;
using Json = nlohmann::ordered_json;

// Lays out one source of each kind below a single temporary folder: a Wine prefix, a Windows
// profile and a Thunderbird folder, plus a damaged profile. The Wine prefix and Thunderbird are
// found through WINEPREFIX and HOME, the profiles when a test names them with --profile.
class CliStoresTest : public ::testing::Test {
 protected:
  CliStoresTest() {
    // The store root is written with %USERPROFILE%, so the program has to expand it to bob's
    // folder inside the prefix to find OE/Inbox.dbx.
    const std::vector<fixtures::RegKey> identity = {
        {"Identities\\{A}", {regString("Username", "Main Identity")}},
        {"Identities\\{A}\\Software\\Microsoft\\Outlook Express\\5.0",
         {regString("Store Root", "%USERPROFILE%\\OE")}}};
    const fs::path account = fixtures::writeWinePrefix(m_dir.path() / "wine", "bob", identity);
    file(account / "OE/Inbox.dbx", fixtures::writeDbx({}).bytes);
    fixtures::writeProfileFolder(m_dir.path() / "disk/Users/ann",
                                 {{"Software\\Microsoft\\Windows Mail",
                                   {regString("Store Root", "%USERPROFILE%\\WinMail")}}});
    file(m_dir.path() / "disk/Users/ann/WinMail/Local Folders/Inbox/1.eml", "12345");
    const fs::path thunderbird = m_dir.path() / "home/.thunderbird";
    file(thunderbird / "profiles.ini", "[Profile0]\nName=default\nPath=p.default\n");
    // Two accounts are configured, but a folder is made for the first one alone. The second,
    // "Gone", leads to the note that the JSON test expects.
    file(thunderbird / "p.default/prefs.js",
         "user_pref(\"mail.root.none\", \"[ProfD]Mail\");\n"
         "user_pref(\"mail.server.server1.name\", \"Local Folders\");\n"
         "user_pref(\"mail.server.server1.directory-rel\", \"[ProfD]Mail/Local Folders\");\n"
         "user_pref(\"mail.server.server2.name\", \"Gone\");\n"
         "user_pref(\"mail.server.server2.directory-rel\", \"[ProfD]Mail/Gone\");\n");
    file(thunderbird / "p.default/Mail/Local Folders/Inbox", "From a\n");
    // The file starts like a registry hive but ends at once, so it is found and opened and then
    // fails to parse.
    file(m_dir.path() / "damaged/NTUSER.DAT", "regf, but cut short");
  }

  // The unnamed stream is closed at the end of its statement, so the content is on disk before the
  // program is run.
  static void file(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  fixtures::ProcessResult stores(std::vector<std::string> arguments) {
    // A named object, because the variables have to stay set until runCli has returned.
    const fixtures::ScopedEnvironment environment(
        {{"HOME", (m_dir.path() / "home").string()}, {"WINEPREFIX", (m_dir.path() / "wine").string()}});
    arguments.insert(arguments.begin(), "stores");
    return fixtures::runCli(arguments);
  }
  // The program prints resolved paths, so the expected ones are resolved too; otherwise a
  // temporary folder reached through a symbolic link would not match. canonical() throws for a
  // path that does not exist.
  fs::path real(const std::string& relative) const { return fs::canonical(m_dir.path() / relative); }

  fixtures::TempDir m_dir;
};

TEST_F(CliStoresTest, JsonListsEveryKindWithItsNodes) {
  const auto result = stores({"--json", "--profile", (m_dir.path() / "disk/Users/ann").string(),
                              "--profile", (m_dir.path() / "nowhere").string(), "--profile",
                              (m_dir.path() / "damaged").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const Json json = Json::parse(result.out);
  const Json& found = json["stores"];
  // The stores come grouped by kind, Outlook Express, then Windows Mail, then Thunderbird, and the
  // checks below index them by that order.
  ASSERT_EQ(found.size(), 3u) << found.dump(2);
  EXPECT_EQ(found[0]["kind"], "oe");
  EXPECT_EQ(found[0]["name"], "Main Identity");
  // An identity is a heading without a path of its own; the path belongs to the mail folder below
  // it.
  EXPECT_TRUE(found[0]["path"].is_null());
  const Json& inbox = found[0]["children"][0];
  EXPECT_EQ(inbox["name"], "Inbox");
  EXPECT_EQ(inbox["path"], real("wine/drive_c/users/bob/OE/Inbox.dbx").string());
  EXPECT_EQ(inbox["size"], fixtures::writeDbx({}).bytes.size());
  EXPECT_TRUE(inbox["timestamp"].is_string());
  EXPECT_EQ(found[1]["kind"], "folder");
  EXPECT_EQ(found[1]["name"], "Windows Mail");
  EXPECT_EQ(found[1]["children"][0]["path"], real("disk/Users/ann/WinMail/Local Folders/Inbox").string());
  // The size of a folder of messages is that of its files: the one .eml here holds the five bytes
  // "12345".
  EXPECT_EQ(found[1]["children"][0]["size"], 5);
  EXPECT_EQ(found[2]["kind"], "mbox");
  EXPECT_EQ(found[2]["name"], "Local Folders");
  EXPECT_EQ(found[2]["children"][0]["path"],
            real("home/.thunderbird/p.default/Mail/Local Folders/Inbox").string());
  // A source that cannot be used, and an account folder that is gone, are told, not fatal.
  const Json& information = json["information"];
  ASSERT_EQ(information.size(), 3u) << information.dump(2);
  EXPECT_EQ(information[0], "Folder " + (m_dir.path() / "nowhere").string() + " does not exist.");
  // rfind with position 0 matches at the start or not at all, so this checks the beginning of the
  // message and leaves the reason after the path open.
  EXPECT_EQ(information[1].get<std::string>().rfind(
                "Cannot read the registry hive " + (m_dir.path() / "damaged/NTUSER.DAT").string(), 0),
            0u)
      << information[1];
  // The missing folder cannot go through real(), so its existing parent is resolved and "/Gone" is
  // appended.
  EXPECT_EQ(information[2], "Folder " + real("home/.thunderbird/p.default/Mail").string() +
                                "/Gone does not exist.");
}

TEST_F(CliStoresTest, TextShowsTheTreesUnderTheirKinds) {
  const auto result = stores({});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string inbox = real("wine/drive_c/users/bob/OE/Inbox.dbx").string();
  const std::string mailbox = real("home/.thunderbird/p.default/Mail/Local Folders/Inbox").string();
  const std::string& out = result.out;
  // The text searched for stops after the size, because the file's time, which differs from run to
  // run, comes next.
  EXPECT_NE(out.find("Outlook Express\n  Main Identity\n    Inbox  " +
                     std::to_string(fixtures::writeDbx({}).bytes.size()) + "  "),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(inbox + "\n"), std::string::npos) << out;
  // No --profile is given here, so ann's folder is not searched, and a kind without stores still
  // gets its heading with "(none)".
  EXPECT_NE(out.find("Windows Mail and Windows Live Mail\n  (none)\n"), std::string::npos) << out;
  // The 7 is the length of "From a\n", the whole content of that mailbox.
  EXPECT_NE(out.find("Mozilla Thunderbird\n  Local Folders\n    Inbox  7  "), std::string::npos)
      << out;
  EXPECT_NE(out.find(mailbox + "\n"), std::string::npos) << out;
}

TEST_F(CliStoresTest, WithoutAnyStoreEveryKindIsEmpty) {
  // The environment is set here and not through stores(), which would point back at the prepared
  // folders. HOME names a folder that does not exist and WINEPREFIX is unset. Missing default
  // places are passed over silently, unlike a folder named with --profile, so "information" is
  // empty too.
  const fixtures::ScopedEnvironment environment(
      {{"HOME", (m_dir.path() / "empty").string()}, {"WINEPREFIX", std::nullopt}});
  const auto result = fixtures::runCli({"stores", "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Json::parse(result.out), Json::parse(R"({"stores": [], "information": []})"));
}

}  // namespace
}  // namespace lettora
