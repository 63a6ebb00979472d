// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/store_path.h"

#include <system_error>

#include "error.h"
#include "platform/regular_file.h"
#include "text/strings.h"

namespace lettora::stores {
namespace {

// Unlike std::filesystem, a name that begins with its only dot (".eml") has an extension.
std::string extensionOf(const std::filesystem::path& path) {
  // A path ending in a separator has an empty file name and therefore no extension.
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  // "Old.Mail.MBOX" gives ".mbox", and "Inbox." gives ".", which does not count as an empty
  // extension in classifyPath.
  return dot == std::string::npos ? std::string{} : text::toLowerAscii(name.substr(dot));
}

}  // namespace

PathKind classifyPath(const std::filesystem::path& path) {
  const std::string extension = extensionOf(path);
  // These names are decided before the disk is looked at, so a folder called "old.eml" is a single
  // message, while a folder called "old.mbox" gets as far as the directory test.
  if (extension == ".dbx" || extension == ".mbx") return PathKind::OutlookExpress;
  if (extension == ".eml") return PathKind::EmlFile;
  std::error_code error;
  // With an error code, a missing or unreadable path answers false instead of throwing. A missing
  // "Inbox" thus becomes Mbox, and requireExistingPath is what reports it.
  if (std::filesystem::is_directory(path, error)) return PathKind::EmlFolder;
  if (extension.empty() || extension == ".mbox") return PathKind::Mbox;
  return PathKind::None;
}

std::optional<StoreKind> storeKindOf(PathKind kind) {
  switch (kind) {
    case PathKind::OutlookExpress:
      return StoreKind::OutlookExpress;
    case PathKind::EmlFolder:
      return StoreKind::EmlFile;
    case PathKind::Mbox:
      return StoreKind::MboxMessage;
    case PathKind::EmlFile:
    case PathKind::None:
      break;
  }
  return std::nullopt;
}

std::optional<PathKind> pathKindFromName(std::string_view name) {
  if (name == "oe") return PathKind::OutlookExpress;
  if (name == "folder") return PathKind::EmlFolder;
  if (name == "mbox") return PathKind::Mbox;
  if (name == "eml") return PathKind::EmlFile;
  return std::nullopt;
}

void requireExistingPath(const std::filesystem::path& path, PathKind kind) {
  std::error_code error;
  // A file given where a folder is needed also counts as not existing, as does a path whose status
  // cannot be read.
  const bool exists = kind == PathKind::EmlFolder ? std::filesystem::is_directory(path, error)
                                                  : std::filesystem::exists(path, error);
  if (!exists) throw Error("File " + path.string() + " does not exist.");
  if (kind != PathKind::EmlFolder) platform::requireRegularFile(path);
}

}  // namespace lettora::stores
