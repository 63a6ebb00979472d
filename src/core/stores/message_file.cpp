// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/message_file.h"

#include <fstream>
#include <iterator>

#include "error.h"

namespace lettora::stores {

RawMessage readMessageFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file)) {
    throw Error("Cannot load message from file " + file.string());
  }
  RawMessage raw;
  raw.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  raw.sourceLine = std::filesystem::absolute(file).string();
  raw.size = raw.text.size();
  return raw;
}

}  // namespace lettora::stores
