// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "text/bytes.h"

namespace lettora::text {

// Converts between the bytes of one character encoding and UTF-8 text. Decoding never fails:
// malformed input is replaced. Encoding replaces what the target cannot represent by "?".
class TextEncoding {
 public:
  virtual ~TextEncoding() = default;
  // The Windows code page number this encoding stands for; 0 for the 8-bit encoding.
  virtual int codePage() const = 0;
  virtual std::string decode(BytesView bytes) const = 0;
  virtual Bytes encode(std::string_view text) const = 0;
};

// The encoding used where no usable charset is known. Encoding maps U+0000..U+00FF to the byte
// of the same value; decoding reads the bytes as UTF-8 when they are valid UTF-8, otherwise as
// windows-1252, so no byte that is there is lost.
const TextEncoding& eightBitEncoding();
const TextEncoding& utf8Encoding();

// The encoding of a Windows code page: 1200/1201 UTF-16LE/BE, 20127 ASCII, 65000 UTF-7,
// 65001 UTF-8, any other through iconv. Instances live until the process ends.
// Throws lettora::Error "Invalid codepage (%d)" when no converter exists for the code page.
const TextEncoding& encodingForCodePage(int codePage);

}  // namespace lettora::text
