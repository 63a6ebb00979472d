// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows_profile.h"

#include <cstdlib>
#include <map>
#include <system_error>

#include "platform/hive_registry.h"
#include "platform/registry_tree.h"
#include "platform/wine_registry_file.h"
#include "text/case_fold.h"
#include "text/strings.h"

namespace lettora::platform {
namespace {

namespace fs = std::filesystem;

// Builds the picture of one Windows account from a Wine prefix or from a bare profile folder, then
// answers where its application data lies. Both factories gather a label, the user's registry
// keys, a drive map and the profile folder as a Windows path, and pass them to the private
// constructor. Later lookups stay in Windows notation and go through the drive map to test whether
// a folder exists here. A folder named in the account's registry is tried before the usual places
// below the profile folder.
constexpr std::string_view kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// Ends in a separator because the account's SID is appended directly to it.
constexpr std::string_view kProfileList =
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\";
constexpr std::string_view kMachineEnvironment =
    "System\\CurrentControlSet\\Control\\Session Manager\\Environment";

// Stops at three characters so that a drive root such as "C:\" keeps its separator, while
// "C:\Users\ann\" becomes "C:\Users\ann".
std::string withoutTrailingSeparator(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

bool isFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The value of an environment variable as the account's own programs see it: the user's
// setting, the machine's, or the system drive and folder Windows always sets.
std::optional<std::string> variable(const RegistryView* machine, const RegistryView& user,
                                    std::string_view name) {
  // A value that is not a string is passed over here and below, and the next source is asked.
  if (auto value = user.value("Environment", name); value && value->isString())
    return value->text;
  if (machine) {
    if (auto value = machine->value(kMachineEnvironment, name); value && value->isString())
      return value->text;
  }
  if (text::equalsIgnoreCase(name, "SystemDrive")) return "C:";
  if (text::equalsIgnoreCase(name, "SystemRoot") || text::equalsIgnoreCase(name, "windir"))
    return "C:\\windows";
  return std::nullopt;
}

// Every %NAME% reference to a known variable replaced by its value; others stay as written.
std::string expandVariables(std::string_view text, const RegistryView* machine,
                            const RegistryView& user) {
  std::string out;
  for (;;) {
    const std::size_t open = text.find('%');
    // A "%" without a partner ends the loop, and the rest is copied as written.
    const std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
    if (close == std::string_view::npos) break;
    out += text.substr(0, open);
    if (auto value = variable(machine, user, text.substr(open + 1, close - open - 1))) {
      // The value is not scanned again, so a variable that refers to itself cannot loop.
      out += *value;
      text.remove_prefix(close + 1);
    } else {
      // The closing "%" is left in the text because it may open the next reference: in
      // "50%x%SystemDrive%" with x unknown, "50%x" is copied and the next round still finds
      // "%SystemDrive%".
      out += text.substr(open, close - open);
      text.remove_prefix(close);
    }
  }
  out += text;
  return out;
}

// The account folder of a Wine prefix when its registry names none: the user's own, else the
// only one there is besides Public.
std::string wineAccountFolder(const fs::path& prefix) {
  const fs::path users = prefix / "drive_c" / "users";
  if (const char* user = std::getenv("USER"); user && *user && isFolder(users / user))
    return std::string("C:\\users\\") + user;
  std::vector<std::string> accounts;
  std::error_code error;
  for (fs::directory_iterator it(users, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (it->is_directory(error) && !text::equalsIgnoreCase(name, "Public")) accounts.push_back(name);
  }
  // With no account or several there is nothing to choose by, so the result is empty.
  return accounts.size() == 1 ? "C:\\users\\" + accounts.front() : std::string();
}

// The last component of a key path such as "\User\S-1-5-21-...".
std::string_view lastKeyName(std::string_view keyPath) {
  const std::vector<std::string_view> parts = keyPathParts(keyPath);
  return parts.empty() ? std::string_view() : parts.back();
}

}  // namespace

WindowsProfile::WindowsProfile(std::string label, std::unique_ptr<RegistryView> user,
                               DriveMap drives, std::string profileFolder)
    : m_label(std::move(label)),
      m_user(std::move(user)),
      m_drives(std::move(drives)),
      m_profileFolder(withoutTrailingSeparator(std::move(profileFolder))) {}

std::optional<WindowsProfile> WindowsProfile::ofWinePrefix(const fs::path& prefix) {
  std::error_code error;
  if (!fs::is_regular_file(prefix / "user.reg", error)) return std::nullopt;
  WineRegistryFile user = loadWineRegistry(prefix / "user.reg");
  std::optional<WineRegistryFile> machine;
  if (fs::is_regular_file(prefix / "system.reg", error))
    machine = loadWineRegistry(prefix / "system.reg");
  // Null without a system.reg; the machine's settings are then left out of every lookup.
  const RegistryView* machineKeys = machine ? &machine->keys : nullptr;

  std::string profileFolder;
  // For "\User\S-1-5-21-0-0-0-1000" this is "S-1-5-21-0-0-0-1000", the name of the account's entry
  // below ProfileList.
  const std::string_view sid = lastKeyName(user.relativeTo);
  if (machineKeys && !sid.empty()) {
    const std::string key = std::string(kProfileList) + std::string(sid);
    if (auto value = machineKeys->value(key, "ProfileImagePath"); value && value->isString())
      profileFolder = expandVariables(value->text, machineKeys, user.keys);
  }
  // Still empty when there is no system.reg, no SID or no usable ProfileImagePath.
  if (profileFolder.empty()) profileFolder = wineAccountFolder(prefix);
  // The keys are moved out only now, since expanding the profile folder above still reads them.
  return WindowsProfile(prefix.string(), std::make_unique<RegistryTree>(std::move(user.keys)),
                        DriveMap::ofWinePrefix(prefix), std::move(profileFolder));
}

WindowsProfile WindowsProfile::ofProfileFolder(const fs::path& folder) {
  std::error_code error;
  const fs::path hive = folder / "NTUSER.DAT";
  std::unique_ptr<RegistryView> user;
  if (fs::is_regular_file(hive, error)) {
    user = std::make_unique<HiveRegistry>(hive);
  } else {
    user = std::make_unique<RegistryTree>();
  }
  // lexically_relative below compares spellings only, so links and relative parts must be resolved
  // first for the folder to lie visibly below its mount point.
  const fs::path real = fs::weakly_canonical(folder, error);
  const fs::path& profile = error ? folder : real;
  const fs::path volume = volumeRoot(profile);
  // With the volume at /mnt/old, the folder /mnt/old/Users/ann becomes "C:\Users/ann" here and
  // "C:\Users\ann" after the replacement. C: is mapped to the same volume, so resolve() leads back
  // to the folder.
  std::string windowsFolder = "C:\\" + profile.lexically_relative(volume).string();
  windowsFolder = text::replaceAll(windowsFolder, "/", "\\");
  DriveMap drives;
  drives.add('c', volume);
  return WindowsProfile(folder.string(), std::move(user), std::move(drives),
                        std::move(windowsFolder));
}

std::string WindowsProfile::withProfileFolder(std::string_view windowsPath) const {
  constexpr std::string_view kReference = "%UserProfile%";
  const std::size_t at = text::findIgnoreCaseAscii(windowsPath, kReference);
  if (at == std::string_view::npos) return std::string(windowsPath);
  return std::string(windowsPath.substr(0, at)) + m_profileFolder +
         std::string(windowsPath.substr(at + kReference.size()));
}

std::optional<fs::path> WindowsProfile::resolve(std::string_view windowsPath) const {
  return m_drives.resolve(windowsPath);
}

std::string WindowsProfile::appDataFolder(
    std::string_view shellFolder, std::initializer_list<std::string_view> usualPlaces) const {
  auto existing = [this](const std::string& windowsPath) {
    const std::optional<fs::path> here = resolve(windowsPath);
    return here && isFolder(*here);
  };
  auto withSeparator = [](std::string path) {
    if (!path.ends_with('\\')) path += '\\';
    return path;
  };
  // The setting may name a drive or folder that is not present here, so it counts only when it
  // resolves to an existing folder.
  if (auto value = m_user->value(kShellFolders, shellFolder); value && value->isString()) {
    const std::string setting = withProfileFolder(value->text);
    if (existing(setting)) return withSeparator(setting);
  }
  for (const std::string_view place : usualPlaces) {
    const std::string candidate = m_profileFolder + "\\" + std::string(place);
    if (existing(candidate)) return withSeparator(candidate);
  }
  // When no place exists the first is returned all the same, so a caller cannot take the result as
  // proof of a folder. The list must not be empty, as its first element is read unconditionally.
  return withSeparator(m_profileFolder + "\\" + std::string(*usualPlaces.begin()));
}

std::string WindowsProfile::roamingAppData() const {
  // Windows Vista and later use the first place, older systems the second.
  return appDataFolder("AppData", {"AppData\\Roaming", "Application Data"});
}

std::string WindowsProfile::localAppData() const {
  return appDataFolder("Local AppData", {"AppData\\Local", "Local Settings\\Application Data"});
}

}  // namespace lettora::platform
