// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lettora::discovery {

// Thunderbird's profiles.ini: "[section]" lines and "key=value" lines below them.
class ProfilesIni {
 public:
  // Throws stores::FileError when the file cannot be read.
  explicit ProfilesIni(const std::filesystem::path& file);

  // The section names in file order.
  std::vector<std::string> sections() const;
  // The value of `key` in `section` (both ignoring case); empty when missing.
  std::string value(std::string_view section, std::string_view key) const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
  };
  std::vector<Section> m_sections;
};

}  // namespace lettora::discovery
