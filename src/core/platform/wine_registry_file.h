// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/registry_tree.h"

namespace lettora::platform {

// One of the registry text files of a Wine prefix (user.reg, system.reg).
struct WineRegistryFile {
  RegistryTree keys;
  // What the file's keys are relative to, from its ";; All keys relative to" line (such as
  // "\User\S-1-5-21-0-0-0-1000"); empty when it has none.
  std::string relativeTo;
};

// Reads the text of a registry file: "[key path] timestamp" sections of "name"=data lines,
// where data is a quoted string, str(N):"..." (a string of type N), dword:XXXXXXXX, or
// hex:/hex(N): bytes, continued over lines that end in "\"; "@" names the default value.
// Lines that are none of these (comments, #time= and #arch= lines) are skipped. Throws
// RegistryError when the text does not begin with "WINE REGISTRY Version 2".
WineRegistryFile parseWineRegistry(std::string_view text);
// The same for a file; also throws RegistryError when it cannot be read.
WineRegistryFile loadWineRegistry(const std::filesystem::path& file);

}  // namespace lettora::platform
