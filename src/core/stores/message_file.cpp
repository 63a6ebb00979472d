// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/message_file.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "error.h"
#include "stores/byte_source.h"
#include "stores/line_list_text.h"
#include "text/lines.h"

namespace lettora::stores {
namespace {

void requireExistingFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    throw Error("Cannot load message from file " + file.string());
  }
}

// Where the header block of `text` ends: past its first empty line (text::lfLineAt); nothing
// while no empty line has been read whole. `from`, a line start, is where the search goes on,
// and is left at the first line not yet whole.
std::optional<std::size_t> headerBlockEnd(BytesView text, std::size_t& from) {
  while (from < text.size()) {
    const text::LfLine line = text::lfLineAt(text, from);
    if (line.breakLength() == 0) break;
    if (line.length == 0) return line.next;
    from = line.next;
  }
  return std::nullopt;
}

bool startsWithUtf16Mark(BytesView bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

}  // namespace

Bytes loadMessageFileHeader(const std::filesystem::path& file, std::size_t firstRead) {
  requireExistingFile(file);
  const FileSource source(file);
  constexpr BytesView kUtf8Mark = "\xEF\xBB\xBF";
  Bytes bytes;
  std::size_t searched = 0;  // in the text after a UTF-8 mark
  for (std::uint64_t wanted = std::max<std::size_t>(firstRead, 2);; wanted *= 2) {
    const std::size_t had = bytes.size();
    bytes += source.read(had, wanted - had);
    const bool fileEnds = bytes.size() < wanted;
    if (startsWithUtf16Mark(bytes)) return loadMessageFile(file);
    const std::size_t markLength = BytesView(bytes).starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    const BytesView text = BytesView(bytes).substr(markLength);
    if (const auto end = headerBlockEnd(text, searched)) return Bytes(text.substr(0, *end));
    if (fileEnds) return Bytes(text);
  }
}

Bytes loadMessageFile(const std::filesystem::path& file) {
  requireExistingFile(file);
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
