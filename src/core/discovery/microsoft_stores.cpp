// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/microsoft_stores.h"

#include <algorithm>

#include "discovery/find_files.h"
#include "text/case_fold.h"

namespace lettora::discovery {
namespace {

namespace fs = std::filesystem;
using platform::RegistryValue;
using platform::WindowsProfile;

// Turns the mail settings in a Windows account's registry into store folders, each holding the
// setting as text and the local path it resolves to. The three public lookups share storeRoot,
// which puts in the profile folder and ends the text with "\", and storeFolder, which resolves the
// result. Names can therefore be appended to a root directly, as "Local Folders" is. Identities
// can also come from a search for files; the other two lookups give nothing without their registry
// key.
constexpr std::string_view kIdentities = "Identities";
constexpr std::string_view kIdentityStore = "\\Software\\Microsoft\\Outlook Express\\5.0";
constexpr std::string_view kWindowsMail = "Software\\Microsoft\\Windows Mail";
constexpr std::string_view kWindowsLiveMail = "Software\\Microsoft\\Windows Live Mail";

std::string withSeparator(std::string path) {
  if (!path.ends_with('\\')) path += '\\';
  return path;
}

StoreFolder storeFolder(const WindowsProfile& profile, std::string setting) {
  std::optional<fs::path> here = profile.resolve(setting);
  // A setting that does not resolve is kept beside an empty path, so that a caller can still name
  // it in a message.
  return {std::move(setting), here ? std::move(*here) : fs::path()};
}

// A "Store Root" setting with the profile folder put in and a trailing "\".
std::string storeRoot(const WindowsProfile& profile, const std::string& setting) {
  // An empty setting must stay empty: withSeparator would make it "\", and the callers' tests for
  // an empty root would no longer hold.
  return setting.empty() ? setting : withSeparator(profile.withProfileFolder(setting));
}

// The identities found by searching for .dbx files when the registry has none.
std::vector<OeIdentity> searchedIdentities(const WindowsProfile& profile) {
  std::vector<OeIdentity> identities;
  const std::string searched = profile.localAppData() + "Identities\\";
  const std::optional<fs::path> here = profile.resolve(searched);
  if (!here) return identities;
  std::vector<fs::path> files;
  findFiles(*here, "*.dbx", kAnyAttributes, &files, true);
  std::vector<fs::path> folders;
  for (const fs::path& file : files) {
    const fs::path folder = file.parent_path();
    // Several .dbx files in one folder make one identity. The number follows the folders kept, so
    // the third distinct folder is named "3".
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    identities.push_back({std::to_string(identities.size() + 1), {folder.string(), folder}});
  }
  return identities;
}

}  // namespace

std::vector<OeIdentity> oeIdentities(const WindowsProfile& profile) {
  const platform::RegistryView& registry = profile.user();
  const auto keys = registry.subKeyNames(kIdentities);
  // The file search runs only when subKeyNames gives nothing; identities dropped in the loop below
  // do not lead to it.
  if (!keys) return searchedIdentities(profile);
  std::vector<OeIdentity> identities;
  for (const std::string& key : *keys) {
    const std::string identity = std::string(kIdentities) + "\\" + key;
    const std::optional<RegistryValue> ordinal = registry.value(identity, "Identity Ordinal");
    // The fallback counts identities kept so far, not keys: when the second of three keys is left
    // out, the third gets 2.
    const std::uint64_t number = ordinal && ordinal->isInteger()
                                     ? ordinal->number
                                     : static_cast<std::uint64_t>(identities.size() + 1);
    const std::optional<RegistryValue> userName = registry.value(identity, "Username");
    // A "Username" of another type counts as missing, so the number becomes the name.
    std::string name = userName && userName->isString() ? userName->text : std::string();
    if (name.empty()) name = std::to_string(number);
    const std::string store = identity + std::string(kIdentityStore);
    if (!registry.hasKey(store)) continue;
    const std::optional<RegistryValue> root = registry.value(store, "Store Root");
    const std::string setting = storeRoot(profile, root && root->isString() ? root->text : "");
    if (!setting.empty()) identities.push_back({std::move(name), storeFolder(profile, setting)});
  }
  return identities;
}

std::optional<StoreFolder> winMailStoreFolder(const WindowsProfile& profile) {
  if (!profile.user().hasKey(kWindowsMail)) return std::nullopt;
  const std::string root =
      storeRoot(profile, platform::readString(profile.user(), kWindowsMail, "Store Root"));
  if (root.empty()) return std::nullopt;
  return storeFolder(profile, root + "Local Folders");
}

std::optional<StoreFolder> winLiveMailStoreFolder(const WindowsProfile& profile) {
  const platform::RegistryView& registry = profile.user();
  if (!registry.hasKey(kWindowsLiveMail)) return std::nullopt;
  const std::string root =
      storeRoot(profile, platform::readString(registry, kWindowsLiveMail, "Store Root"));
  const std::string account = platform::readString(registry, kWindowsLiveMail, "Default Mail Account");
  if (root.empty()) return std::nullopt;
  StoreFolder store = storeFolder(profile, root);
  // A root that did not resolve goes back with its empty path, which lets the caller report the
  // setting.
  if (account.empty() || store.path.empty()) return store;
  std::vector<fs::path> accountFiles;
  findFiles(store.path, "*.oeaccount", kAnyAttributes, &accountFiles, true);
  for (const fs::path& file : accountFiles) {
    // The first match in search order wins, and the setting text becomes the local folder instead
    // of the registry's text.
    if (text::compareIgnoreCase(file.filename().string(), account) == 0)
      return StoreFolder{file.parent_path().string(), file.parent_path()};
  }
  return store;
}

}  // namespace lettora::discovery
