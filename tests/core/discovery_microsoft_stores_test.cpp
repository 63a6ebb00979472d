// SPDX-License-Identifier: GPL-3.0-or-later
// Outlook Express identities and the Windows Mail and Live Mail folders, read through both
// registry views: a Wine prefix's user.reg and a profile folder's NTUSER.DAT.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "discovery/microsoft_stores.h"
#include "fixtures/scoped_environment.h"
#include "fixtures/temp_dir.h"
#include "fixtures/windows_profile_writer.h"

namespace lettora {
namespace {

namespace fs = std::filesystem;
using fixtures::regDword;
using fixtures::regExpandString;
using fixtures::RegKey;
using fixtures::regString;

// A small file at `path`, with the folders it needs.
void writeFile(const fs::path& path) {
  // An output stream creates the file but not its folders, so these have to exist first.
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

// The test parameter: each TEST_P below runs once per value, with the same keys written in the
// form that value stands for.
enum class Backend { WinePrefix, ProfileFolder };

const char* backendName(Backend backend) {
  return backend == Backend::WinePrefix ? "WinePrefix" : "ProfileFolder";
}
// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages,
// which then show the backend's name instead of a bare value.
void PrintTo(Backend backend, std::ostream* out) { *out << backendName(backend); }

// Builds a Windows account from a list of registry keys in either form, so that the tests need not
// know which one they run on. A test calls account() first, because folder() depends on the
// profile folder it sets.
class MicrosoftStoresTest : public ::testing::TestWithParam<Backend> {
 protected:
  // The account with `keys`; profileFolder() is then its folder here.
  platform::WindowsProfile account(const std::vector<RegKey>& keys) {
    if (GetParam() == Backend::WinePrefix) {
      m_profileFolder = fixtures::writeWinePrefix(m_dir.path() / "prefix", "bob", keys);
      // USER names somebody other than the prefix's "bob" while the prefix is opened, so the
      // account has to be found without relying on that variable. The override is a local object
      // and ends with this block.
      const fixtures::ScopedEnvironment user({{"USER", "nobody"}});
      return *platform::WindowsProfile::ofWinePrefix(m_dir.path() / "prefix");
    }
    m_profileFolder = m_dir.path() / "disk" / "Users" / "bob";
    fixtures::writeProfileFolder(m_profileFolder, keys);
    return platform::WindowsProfile::ofProfileFolder(m_profileFolder);
  }
  // A folder below the profile folder, created, as the discovery names it.
  fs::path folder(const std::string& relative) {
    // Creating comes first because canonical() fails on a path that does not exist. The canonical
    // form also resolves links in the temporary folder's own path, which would otherwise make
    // equal folders compare unequal.
    fs::create_directories(m_profileFolder / relative);
    return fs::canonical(m_profileFolder / relative);
  }

  fixtures::TempDir m_dir;
  fs::path m_profileFolder;
};

std::string identityKey(const std::string& id) { return "Identities\\" + id; }
// The Outlook Express settings lie below the identity's own key, so an identity takes two entries
// in the key list: one for its name and ordinal, one for its store root.
std::string storeKey(const std::string& id) {
  return identityKey(id) + "\\Software\\Microsoft\\Outlook Express\\5.0";
}

TEST_P(MicrosoftStoresTest, IdentitiesAreNamedByUserNameOrdinalOrPosition) {
  // The six identities cover the sources of a name in order of preference: user name, then
  // ordinal, then position. {A} has both a name and an ordinal and must use the name. {C} and {F}
  // have no usable store and must not appear, which leaves four.
  const auto profile = account({
      {identityKey("{A}"), {regString("Username", "Main Identity"), regDword("Identity Ordinal", 1)}},
      {storeKey("{A}"), {regExpandString("Store Root", "%USERPROFILE%\\Local Settings\\OE")}},
      {identityKey("{B}"), {regDword("Identity Ordinal", 5)}},
      {storeKey("{B}"), {regString("Store Root", "%UserProfile%\\oe-b\\")}},
      // An empty store root leaves the identity out; later ones keep their own ordinals.
      {identityKey("{C}"), {regDword("Identity Ordinal", 2)}},
      {storeKey("{C}"), {regString("Store Root", "")}},
      {identityKey("{D}"), {regString("Username", "")}},
      {storeKey("{D}"), {regString("Store Root", "%userprofile%\\oe-d")}},
      // Only the profile folder is put in; another variable stays as written.
      {identityKey("{E}"), {regString("Username", "Other"), regString("Identity Ordinal", "7")}},
      {storeKey("{E}"), {regExpandString("Store Root", "%TEMP%\\oe-e")}},
      // An identity without the Outlook Express key has no store.
      {identityKey("{F}"), {regString("Username", "No store")}},
  });
  // The variable in the process environment differs from the profile's folder on purpose:
  // expanding "%USERPROFILE%" from the environment would give paths below /wrong.
  const fixtures::ScopedEnvironment environment({{"USERPROFILE", "/wrong"}});
  const auto identities = discovery::oeIdentities(profile);
  ASSERT_EQ(identities.size(), 4u);
  EXPECT_EQ(identities[0].name, "Main Identity");
  // The folder is created by this call, after the discovery has already run, so the expected path
  // does not depend on the test having made the folder beforehand.
  EXPECT_EQ(identities[0].folder.path, folder("Local Settings/OE"));
  // The setting is the expanded text in Windows form and gains a closing backslash that the
  // registry value lacks.
  EXPECT_EQ(identities[0].folder.setting, profile.profileFolder() + "\\Local Settings\\OE\\");
  EXPECT_EQ(identities[1].name, "5");
  EXPECT_EQ(identities[1].folder.path, folder("oe-b"));
  // {C} was dropped for its empty store root and takes no number. If it were counted, {D} would be
  // called "4".
  EXPECT_EQ(identities[2].name, "3");  // neither name nor ordinal: two identities came before
  EXPECT_EQ(identities[2].folder.path, folder("oe-d"));
  EXPECT_EQ(identities[3].name, "Other");
  // With %TEMP% left in place the text cannot be turned into a folder, so the setting is kept for
  // display, again with a closing backslash, and the path stays empty.
  EXPECT_EQ(identities[3].folder.setting, "%TEMP%\\oe-e\\");
  EXPECT_TRUE(identities[3].folder.path.empty());
}

TEST_P(MicrosoftStoresTest, WithoutIdentitiesKeyEachFolderOfDbxFilesIsOneIdentity) {
  // An unrelated key gives the registry some content while the Identities key is absent, which is
  // what sends the search to the disk.
  const auto profile = account({{"Software\\Other", {}}});
  const fs::path identities = m_profileFolder / "Local Settings/Application Data/Identities";
  for (const char* file : {"{X}/Microsoft/Outlook Express/Inbox.dbx",
                           "{X}/Microsoft/Outlook Express/Sent Items.dbx",
                           "{Y}/Microsoft/Outlook Express/Inbox.dbx"}) {
    writeFile(identities / file);
  }
  const auto found = discovery::oeIdentities(profile);
  // Three files give two identities, because the two .dbx files below {X} share a folder. With no
  // registry data to name them, they are numbered by position.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "1");
  EXPECT_EQ(found[0].folder.path, folder("Local Settings/Application Data/Identities/{X}/Microsoft/Outlook Express"));
  EXPECT_EQ(found[1].name, "2");
  EXPECT_EQ(found[1].folder.path, folder("Local Settings/Application Data/Identities/{Y}/Microsoft/Outlook Express"));
}

TEST_P(MicrosoftStoresTest, WindowsMailIsTheLocalFoldersOfItsStoreRoot) {
  const auto profile = account({{"Software\\Microsoft\\Windows Mail",
                                 {regExpandString("Store Root",
                                                  "%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows Mail")}}});
  const auto store = discovery::winMailStoreFolder(profile);
  ASSERT_TRUE(store.has_value());
  // The registry names only the store root; "Local Folders" is added to it by the discovery.
  EXPECT_EQ(store->path, folder("AppData/Local/Microsoft/Windows Mail/Local Folders"));
}

TEST_P(MicrosoftStoresTest, WindowsLiveMailIsTheFolderOfTheDefaultAccountFile) {
  const std::string root = "%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows Live Mail";
  const auto profile = account(
      {{"Software\\Microsoft\\Windows Live Mail",
        {regString("Store Root", root), regString("Default Mail Account", "account{12}.oeaccount")}}});
  const fs::path live = folder("AppData/Local/Microsoft/Windows Live Mail");
  // A decoy: an account file that is not the default one, in a folder that must not be chosen.
  writeFile(live / "Other/account{99}.oeaccount");
  // The file name differs in case from the registry value "account{12}.oeaccount", so this passes
  // only if the comparison ignores case, as Windows file names do.
  writeFile(live / "Hotmail (bob)/ACCOUNT{12}.oeaccount");
  const auto store = discovery::winLiveMailStoreFolder(profile);
  ASSERT_TRUE(store.has_value());
  // The store is the folder that holds the account file, not the store root above it.
  EXPECT_EQ(store->path, live / "Hotmail (bob)");
}

TEST_P(MicrosoftStoresTest, WindowsLiveMailWithoutItsAccountFileIsTheWholeStoreRoot) {
  const auto profile = account({{"Software\\Microsoft\\Windows Live Mail",
                                 {regString("Store Root", "%USERPROFILE%\\Live\\"),
                                  regString("Default Mail Account", "gone.oeaccount")}}});
  const fs::path live = folder("Live");
  // An account file exists, but not the one the registry names, so the fallback is the store root
  // and not the folder of some other account. The closing backslash of the setting leaves no trace
  // in the path.
  writeFile(live / "other.oeaccount");
  EXPECT_EQ(discovery::winLiveMailStoreFolder(profile)->path, live);
}

TEST_P(MicrosoftStoresTest, ClientsNotSetUpHaveNoStore) {
  // Outlook Express has a key here but no identities, and the other two clients have no key at
  // all. Both cases must give an empty result and not an error.
  const auto profile = account({{"Software\\Microsoft\\Outlook Express", {}}});
  EXPECT_FALSE(discovery::winMailStoreFolder(profile).has_value());
  EXPECT_FALSE(discovery::winLiveMailStoreFolder(profile).has_value());
  EXPECT_TRUE(discovery::oeIdentities(profile).empty());
}

TEST_P(MicrosoftStoresTest, AStoreRootThatIsNoStringIsAnError) {
  // Windows Live Mail gets a proper store root, so its error can come only from the account value.
  // Windows Mail fails on the store root itself.
  const auto profile = account({{"Software\\Microsoft\\Windows Mail", {regDword("Store Root", 1)}},
                                {"Software\\Microsoft\\Windows Live Mail",
                                 {regString("Store Root", "C:\\x"),
                                  regDword("Default Mail Account", 1)}}});
  EXPECT_THROW(discovery::winMailStoreFolder(profile), platform::RegistryError);
  EXPECT_THROW(discovery::winLiveMailStoreFolder(profile), platform::RegistryError);
}

// The generator at the end turns the parameter into the test's suffix, so a failure names the
// registry form instead of an index.
INSTANTIATE_TEST_SUITE_P(Registries, MicrosoftStoresTest,
                         ::testing::Values(Backend::WinePrefix, Backend::ProfileFolder),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           return std::string(backendName(info.param));
                         });

}  // namespace
}  // namespace lettora
