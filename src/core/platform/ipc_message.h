// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/bytes.h"
#include "text/encoding.h"

namespace lettora::platform {

// What a message handed from a second start of the program to the running one carries.
enum class IpcType : std::uint8_t { Unknown = 0, Params = 1, Data = 2 };

struct IpcMessage {
  std::int64_t uid = 0;  // the sending process's identifier
  IpcType typ = IpcType::Unknown;
  std::int64_t intData = 0;
  std::string strData;  // UTF-8
};

// The message as its block of bytes: UID (8 bytes, little-endian), Typ (1), IntData (8,
// little-endian), the text's encoding (1; always 2, UTF-16LE), the text's UTF-16LE code units
// and one zero byte. A text of n code units makes a block of 2n + 19 bytes.
Bytes encodeIpcMessage(const IpcMessage& message);

// Reads a block: nothing when it is shorter than 19 bytes. Encoding 2 takes the code units up
// to the zero byte that ends the block; encoding 1 the bytes up to the first zero byte, read in
// `ansiEncoding`; any other encoding gives an empty text.
std::optional<IpcMessage> readIpcMessage(BytesView block, const text::TextEncoding& ansiEncoding);

// The text of the parameters handed over: each followed by CR LF, the whole trimmed of blanks
// and control characters at both ends.
std::string ipcParamsText(const std::vector<std::string>& params);

// The handed-over parameters again, one a line (a line ends at CR LF, LF or CR); empty lines
// name nothing and are left out.
std::vector<std::string> ipcParamsLines(std::string_view text);

}  // namespace lettora::platform
