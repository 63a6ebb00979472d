// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/thunderbird_folders.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "discovery/prefs_js.h"
#include "discovery/profiles_ini.h"
#include "platform/windows_paths.h"
#include "text/strings.h"
#include "view/program_texts.h"

namespace lettora::discovery {
namespace {

namespace fs = std::filesystem;

// Follows the settings of each Thunderbird root from its profile list to the preference files and
// on to the account folders on disk. The profiles of all roots are gathered before any account is
// read, because their total decides whether account names carry the profile name. Each preference
// file then adds accounts, or lines for the user, to one shared result. Setting paths are brought
// to backslash separators before they are resolved.
constexpr int kLastServer = 254;
constexpr std::string_view kProfileDirectory = "[ProfD]";

// A path that cannot be examined counts as no folder, since the error code overload does not
// throw.
bool isFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// Resolves links and ".." parts; when that fails, the path is kept as it was given.
fs::path realPath(const fs::path& path) {
  std::error_code error;
  const fs::path real = fs::weakly_canonical(path, error);
  return error ? path : real;
}

// The number of a "Profile<N>" section, or nothing for another section.
std::optional<int> profileNumber(std::string_view section) {
  constexpr std::string_view kProfile = "Profile";
  if (!text::startsWithIgnoreCase(section, kProfile) || section.size() == kProfile.size())
    return std::nullopt;
  int number = 0;
  const char* end = section.data() + section.size();
  const auto [stop, error] = std::from_chars(section.data() + kProfile.size(), end, number);
  // The digits must reach the end of the name: "Profile12" gives 12, while "Profile1x" stops at
  // the "x" and is no profile. A number too large for int is rejected too.
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// One profile with preference files.
struct Profile {
  std::string name;
  std::vector<fs::path> prefsFiles;  // prefs.js.init before prefs.js
  // Points into the caller's list of roots, which must outlive the profile.
  const ThunderbirdRoot* root;
};

// Where a path of the root's settings, with "\" separators, is here: "\..." is absolute for a
// Thunderbird installed here, "X:\..." for a Windows one; anything else is below `base`.
std::optional<fs::path> settingPath(const ThunderbirdRoot& root, const fs::path& base,
                                    std::string_view path) {
  if (platform::isAbsoluteWindowsPath(path)) {
    // A drive path can only be placed through a Windows account, so without one there is no
    // result.
    if (!root.windows) return std::nullopt;
    return root.windows->resolve(path);
  }
  if (!root.windows && path.starts_with('\\')) return platform::resolveIgnoringCase("/", path);
  return platform::resolveIgnoringCase(base, path);
}

// The profiles of one root's profiles.ini, in the order of their numbers.
void addProfiles(const ThunderbirdRoot& root, std::vector<Profile>& profiles) {
  const fs::path ini = platform::resolveIgnoringCase(root.folder, "profiles.ini");
  std::error_code error;
  // A root without a readable list adds no profiles and no line for the user.
  if (!fs::is_regular_file(ini, error)) return;
  const ProfilesIni settings(ini);
  std::vector<std::pair<int, std::string>> sections;
  for (const std::string& section : settings.sections()) {
    if (auto number = profileNumber(section)) sections.emplace_back(*number, section);
  }
  // Sorts by number, so that Profile2 comes before Profile10, which the order of the names would
  // reverse.
  std::sort(sections.begin(), sections.end());
  for (const auto& [number, section] : sections) {
    const std::string path = text::replaceAll(settings.value(section, "Path"), "/", "\\");
    if (path.empty()) continue;
    const std::optional<fs::path> folder = settingPath(root, root.folder, path);
    if (!folder) continue;
    Profile profile{settings.value(section, "Name"), {}, &root};
    if (profile.name.empty()) profile.name = folder->filename().string();
    for (const char* name : {"prefs.js.init", "prefs.js"}) {
      const fs::path file = platform::resolveIgnoringCase(*folder, name);
      if (fs::is_regular_file(file, error)) profile.prefsFiles.push_back(file);
    }
    // A profile without preference files is dropped here and so does not count towards the total
    // that decides on the name suffix.
    if (!profile.prefsFiles.empty()) profiles.push_back(std::move(profile));
  }
}

std::string serverPref(int server, std::string_view name) {
  return "mail.server.server" + std::to_string(server) + "." + std::string(name);
}

// The accounts one preference file names.
void addAccounts(const Profile& profile, const fs::path& file, ThunderbirdFolders& found) {
  PrefsJs prefs;
  prefs.setFileName(file);
  if (prefs.userPrefByName("mail.root.none").value.empty()) return;
  const fs::path profileFolder = file.parent_path();
  for (int server = 1; server <= kLastServer; ++server) {
    std::string directory =
        text::replaceAll(prefs.userPrefByName(serverPref(server, "directory-rel")).value,
                         "\\\\", "\\");
    while (directory.ends_with('\\')) directory.pop_back();
    directory = text::replaceAll(directory, "/", "\\");
    if (directory.empty()) continue;
    if (!prefs.userPrefByName(serverPref(server, "deferred_to_account")).value.empty()) continue;
    std::optional<fs::path> folder;
    if (text::startsWithIgnoreCase(directory, kProfileDirectory)) {
      // "[ProfD]Mail\Local Folders" leaves "Mail\Local Folders", which is looked up from the
      // folder of the preference file.
      folder = platform::resolveIgnoringCase(profileFolder,
                                             std::string_view(directory).substr(kProfileDirectory.size()));
    } else {
      folder = settingPath(*profile.root, profileFolder, directory);
    }
    if (!folder || !isFolder(*folder)) {
      // Without a resolved folder there is only the setting itself to show to the user.
      const std::string shown = folder ? folder->string() : directory;
      found.information.push_back(view::formatText(
          view::programText(view::TextId::FolderNotExists), {shown}));
      continue;
    }
    found.accounts.push_back(
        {prefs.userPrefByName(serverPref(server, "name")).value, realPath(*folder)});
  }
}

}  // namespace

ThunderbirdFolders thunderbirdFolders(const std::vector<ThunderbirdRoot>& roots) {
  std::vector<Profile> profiles;
  for (const ThunderbirdRoot& root : roots) addProfiles(root, profiles);
  ThunderbirdFolders found;
  for (const Profile& profile : profiles) {
    // Marks where this profile's accounts begin, so that the suffix goes to them alone and no
    // earlier name gets a second one.
    const std::size_t first = found.accounts.size();
    for (const fs::path& file : profile.prefsFiles) addAccounts(profile, file, found);
    if (profiles.size() < 2) continue;
    for (std::size_t i = first; i < found.accounts.size(); ++i)
      found.accounts[i].name += " (" + profile.name + ")";
  }
  return found;
}

}  // namespace lettora::discovery
