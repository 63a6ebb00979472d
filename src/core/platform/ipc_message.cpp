// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ipc_message.h"

#include <cstddef>

#include "stores/little_endian.h"
#include "text/lines.h"

namespace lettora::platform {
namespace {

// Converts between an IpcMessage and its block of bytes, and between a parameter list and the text
// a message can carry. encodeIpcMessage and readIpcMessage share one fixed layout, so a change to
// either must be made in both: 8 + 1 + 8 + 1 bytes of header put the text at offset 18.
// ipcParamsText and ipcParamsLines work on the text alone and know nothing of the block.
constexpr std::size_t kTextOffset = 18;
// The header and the closing zero byte: the block of an empty text, 19 bytes.
constexpr std::size_t kShortestBlock = kTextOffset + 1;
constexpr char kEightBit = 1;
constexpr char kUtf16 = 2;
constexpr int kUtf16CodePage = 1200;

void appendLittleEndian64(Bytes& out, std::int64_t value) {
  // Unsigned, so that the right shift brings in zero bits for a negative value too.
  auto bits = static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i, bits >>= 8) out.push_back(static_cast<char>(bits & 0xFF));
}

// Blanks and control characters, as the sender trims them.
bool isTrimmed(char c) {
  // Without the cast, bytes of UTF-8 sequences would be negative where char is signed, and be
  // trimmed as well.
  return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

Bytes encodeIpcMessage(const IpcMessage& message) {
  const Bytes units = text::encodingForCodePage(kUtf16CodePage).encode(message.strData);
  Bytes block;
  block.reserve(kShortestBlock + units.size());
  appendLittleEndian64(block, message.uid);
  block.push_back(static_cast<char>(message.typ));
  appendLittleEndian64(block, message.intData);
  block.push_back(kUtf16);
  block += units;
  block.push_back('\0');
  return block;
}

std::optional<IpcMessage> readIpcMessage(BytesView block, const text::TextEncoding& ansiEncoding) {
  if (block.size() < kShortestBlock) return std::nullopt;
  IpcMessage message;
  message.uid = static_cast<std::int64_t>(stores::le64(block.data()));
  // The number is taken over unchecked, so `typ` can hold a value that has no enumerator.
  message.typ = static_cast<IpcType>(static_cast<unsigned char>(block[8]));
  message.intData = static_cast<std::int64_t>(stores::le64(block.data() + 9));
  // The text "Hi" makes a block of 23 bytes, and 23 - 19 leaves its 4 bytes.
  const BytesView text = block.substr(kTextOffset, block.size() - kShortestBlock);
  if (block[17] == kUtf16) {
    message.strData = text::encodingForCodePage(kUtf16CodePage).decode(text);
  } else if (block[17] == kEightBit) {
    const BytesView eightBit = block.substr(kTextOffset);
    // With no zero byte, find gives npos and the whole rest is the text.
    message.strData = ansiEncoding.decode(eightBit.substr(0, eightBit.find('\0')));
  }
  return message;
}

std::string ipcParamsText(const std::vector<std::string>& params) {
  std::string text;
  // The last parameter gets its CR LF too, which the trimming takes off again: "a" and "b" become
  // "a\r\nb".
  for (const std::string& param : params) text += param + "\r\n";
  std::size_t begin = 0;
  while (begin < text.size() && isTrimmed(text[begin])) ++begin;
  std::size_t end = text.size();
  while (end > begin && isTrimmed(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::vector<std::string> ipcParamsLines(std::string_view text) {
  std::vector<std::string> lines;
  text::forEachLineAtAnyBreak(text, [&](std::string_view line) {
    if (!line.empty()) lines.emplace_back(line);
  });
  return lines;
}

}  // namespace lettora::platform
