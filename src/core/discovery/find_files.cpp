// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/find_files.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "text/case_fold.h"

namespace lettora::discovery {
namespace {

namespace fs = std::filesystem;

// Walks a folder tree depth first and collects the entries that pass a filter of attributes, masks
// and names, adding up file sizes on the way. findFiles builds one Search per call, so the set of
// visited folders lasts for that call alone. The caller's list is both the output and, for unique
// names, the record of what was already taken. The start folder has depth 0; one at depth 64 is
// still read, but its subfolders are not entered.
constexpr int kMaxDepth = 64;

std::uint32_t attributesOf(const std::string& name, const struct stat& status) {
  std::uint32_t bits = 0;
  if (S_ISDIR(status.st_mode)) bits |= kAttributeFolder;
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) bits |= kAttributeReadOnly;
  if (name.starts_with('.')) bits |= kAttributeHidden;
  return bits == 0 ? kAttributeNormal : bits;
}

bool matchesMask(const std::string& name, std::string_view masks) {
  // With the dot added, "*.*" takes names without one as well: "Inbox" is tested as "Inbox.".
  const std::string matchName = name.find('.') == std::string::npos ? name + "." : name;
  while (true) {
    const std::size_t end = masks.find(';');
    const std::string mask(masks.substr(0, end));
    if (!mask.empty() && fnmatch(mask.c_str(), matchName.c_str(), FNM_NOESCAPE | FNM_CASEFOLD) == 0)
      return true;
    if (end == std::string_view::npos) return false;
    // Must follow the npos test: npos + 1 wraps to 0, and the same mask would be tried forever.
    masks.remove_prefix(end + 1);
  }
}

class Search {
 public:
  Search(std::string_view masks, std::uint32_t attributes, std::vector<fs::path>* list,
         bool recursive, bool uniqueNames)
      : m_masks(masks),
        m_attributes(attributes),
        m_list(list),
        m_recursive(recursive),
        m_uniqueNames(uniqueNames) {}

  std::int64_t folder(const fs::path& folder, int depth) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return 0;
    if (!m_visited.emplace(status.st_dev, status.st_ino).second) return 0;
    std::int64_t total = 0;
    for (const std::string& name : sortedNames(folder)) {
      const fs::path path = folder / name;
      struct stat entry {};
      // stat fails on a link whose target is missing; lstat then describes the link itself, so it
      // can still be taken. An entry that has vanished fails both and is skipped.
      if (::stat(path.c_str(), &entry) != 0 && ::lstat(path.c_str(), &entry) != 0) continue;
      const bool isFolder = S_ISDIR(entry.st_mode);
      if (taken(name, entry, isFolder)) {
        if (m_list) m_list->push_back(path);
        total += isFolder ? 0 : static_cast<std::int64_t>(entry.st_size);
      }
      // Does not depend on taken(): a search for "*.dbx" must also enter folders whose own names
      // fail the mask.
      if (m_recursive && isFolder && depth < kMaxDepth) total += this->folder(path, depth + 1);
    }
    return total;
  }

 private:
  static std::vector<std::string> sortedNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
      names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  bool taken(const std::string& name, const struct stat& entry, bool isFolder) const {
    // Asked separately because a folder can share another bit: ".cache" has at least 0x12, so a
    // search for hidden entries (0x02) would otherwise take it.
    if (isFolder && (m_attributes & kAttributeFolder) == 0) return false;
    if ((attributesOf(name, entry) & m_attributes) == 0) return false;
    if (!matchesMask(name, m_masks)) return false;
    if (m_uniqueNames && m_list) {
      for (const fs::path& listed : *m_list) {
        if (text::compareIgnoreCase(listed.filename().string(), name) == 0) return false;
      }
    }
    return true;
  }

  std::string_view m_masks;
  std::uint32_t m_attributes;
  std::vector<fs::path>* m_list;
  bool m_recursive;
  bool m_uniqueNames;
  std::set<std::pair<dev_t, ino_t>> m_visited;
};

}  // namespace

std::int64_t findFiles(const fs::path& folder, std::string_view masks, std::uint32_t attributes,
                       std::vector<fs::path>* list, bool recursive, bool uniqueNames) {
  return Search(masks, attributes, list, recursive, uniqueNames).folder(folder, 0);
}

}  // namespace lettora::discovery
