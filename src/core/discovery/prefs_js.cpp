// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/prefs_js.h"

#include <algorithm>
#include <optional>

#include "stores/line_list_text.h"
#include "text/lines.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::discovery {
namespace {

// Picks the user_pref lines out of a preference file and keeps them as pairs of text in file
// order. setFileName decodes the whole file and passes each trimmed line to preference, which cuts
// the name at the first comma and takes the rest as the value; a line without a comma is ignored.
constexpr std::string_view kUserPref = "user_pref(";
constexpr std::size_t kMaxValueLength = 1024;  // characters

// The first `count` characters of a UTF-8 text.
std::string_view firstCharacters(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < text.size(); ++i) text::nextCodePoint(text, pos);
  return text.substr(0, pos);
}

std::string_view unquoted(std::string_view text) {
  // The length test keeps a single quote from counting as both the opening and the closing one.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  return text;
}

// The preference of one trimmed line, or nothing for another kind of line.
std::optional<UserPref> preference(std::string_view line) {
  if (!text::startsWithIgnoreCase(line, kUserPref)) return std::nullopt;
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::string_view name = line.substr(kUserPref.size(), comma - kUserPref.size());
  // Trimmed before the suffix goes, so that ' "b");' becomes '"b");' and then '"b"'.
  std::string_view value = text::trim(firstCharacters(line.substr(comma + 1), kMaxValueLength));
  // The closing ")" and ";".
  value.remove_suffix(std::min<std::size_t>(2, value.size()));
  return UserPref{std::string(unquoted(name)), std::string(unquoted(value))};
}

}  // namespace

void PrefsJs::setFileName(const std::filesystem::path& file) {
  const std::string content = text::decodeUtf8OrWindows1252(stores::loadLineListFile(file));
  // Set only after loading has succeeded: when that throws, the earlier name and preferences stay
  // as they were.
  m_fileName = file;
  text::forEachLineAtAnyBreak(content, [this](std::string_view line) {
    if (auto pref = preference(text::trim(line))) m_userPrefs.push_back(*pref);
  });
}

UserPref PrefsJs::userPrefByName(std::string_view name) const {
  for (const UserPref& pref : m_userPrefs) {
    if (text::equalsIgnoreCase(pref.name, name)) return pref;
  }
  return {};
}

}  // namespace lettora::discovery
