// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/message_file.h"

#include <system_error>
#include <utility>

#include "error.h"
#include "stores/byte_source.h"
#include "stores/line_list_text.h"

namespace lettora::stores {

Bytes loadMessageFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    throw Error("Cannot load message from file " + file.string());
  }
  // A folder, FIFO or device of that name is refused with what it is.
  Bytes bytes = readWholeFile(file);
  Bytes converted;
  const BytesView text = messageFileText(bytes, converted);
  if (text.data() == converted.data()) return converted;
  return text.size() == bytes.size() ? std::move(bytes) : Bytes(text);
}

RawMessage readMessageFile(const std::filesystem::path& file) {
  RawMessage raw;
  raw.text = loadMessageFile(file);
  raw.sourceLine = std::filesystem::absolute(file).string();
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  raw.size = error ? raw.text.size() : size;
  return raw;
}

}  // namespace lettora::stores
