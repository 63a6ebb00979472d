// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/profiles_ini.h"

#include "stores/line_list_text.h"
#include "text/lines.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::discovery {

// Reads an ini file once into sections in file order, each with its key and value pairs; the
// lookups then scan these without going back to the file. A pair belongs to the section opened
// last, so pairs above the first section line are dropped.
ProfilesIni::ProfilesIni(const std::filesystem::path& file) {
  const std::string content = text::decodeUtf8OrWindows1252(stores::loadLineListFile(file));
  text::forEachLineAtAnyBreak(content, [this](std::string_view rawLine) {
    const std::string_view line = text::trim(rawLine);
    if (line.starts_with('[') && line.ends_with(']')) {
      m_sections.push_back({std::string(line.substr(1, line.size() - 2)), {}});
      return;
    }
    const std::size_t equals = line.find('=');
    // The first "=" separates, so "Path=a=b" has the value "a=b".
    if (m_sections.empty() || equals == std::string_view::npos || line.starts_with(';')) return;
    m_sections.back().values.emplace_back(std::string(text::trim(line.substr(0, equals))),
                                          std::string(text::trim(line.substr(equals + 1))));
  });
}

std::vector<std::string> ProfilesIni::sections() const {
  std::vector<std::string> names;
  for (const Section& section : m_sections) names.push_back(section.name);
  return names;
}

std::string ProfilesIni::value(std::string_view section, std::string_view key) const {
  for (const Section& candidate : m_sections) {
    if (!text::equalsIgnoreCase(candidate.name, section)) continue;
    for (const auto& [name, value] : candidate.values) {
      // Sections of the same name are not merged, but a key missing from one is still looked for
      // in the next; the first match wins.
      if (text::equalsIgnoreCase(name, key)) return value;
    }
  }
  return {};
}

}  // namespace lettora::discovery
