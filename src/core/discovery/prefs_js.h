// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lettora::discovery {

// One preference of a Thunderbird preference file: the name without its quotes and the value
// as text (a string without its quotes, numbers and true/false as written).
struct UserPref {
  std::string name;
  std::string value;
};

// Reads the user_pref(...) lines of Thunderbird's prefs.js. Nothing is decoded beyond one pair
// of enclosing quotes: escape sequences stay as written, so a path keeps its doubled
// backslashes.
class PrefsJs {
 public:
  const std::filesystem::path& fileName() const { return m_fileName; }
  // Reads the file and appends its preferences after those of files read before. A byte-order
  // mark selects UTF-8 or UTF-16; other text is UTF-8 or else windows-1252. Throws
  // stores::FileError when it cannot be read.
  void setFileName(const std::filesystem::path& file);

  std::size_t userPrefCount() const { return m_userPrefs.size(); }
  // The preference at `index`, which lies below userPrefCount().
  UserPref userPref(std::size_t index) const { return m_userPrefs.at(index); }
  // The first preference named `name` (ASCII letters ignoring case); empty name and value when
  // there is none.
  UserPref userPrefByName(std::string_view name) const;

 private:
  std::vector<UserPref> m_userPrefs;
  std::filesystem::path m_fileName;
};

}  // namespace lettora::discovery
