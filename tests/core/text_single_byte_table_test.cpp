// SPDX-License-Identifier: GPL-3.0-or-later
// Code pages decoded through a table give exactly the converter's text.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "text/encoding.h"
#include "text/iconv_names.h"
#include "text/utf8.h"

namespace lettora::text {
namespace {

// Every byte followed by every byte, so that a converter whose text of one byte depends on
// its neighbour shows it.
Bytes everyBytePair() {
  Bytes bytes;
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      bytes += static_cast<char>(first);
      bytes += static_cast<char>(second);
    }
  }
  return bytes;
}

// The bytes through iconv itself, a rejected byte standing as U+FFFD.
std::string iconvText(const char* name, BytesView bytes) {
  const iconv_t descriptor = iconv_open("UTF-8", name);
  EXPECT_NE(descriptor, reinterpret_cast<iconv_t>(-1)) << name;
  std::string text;
  char* src = const_cast<char*>(bytes.data());
  std::size_t srcLeft = bytes.size();
  std::string buffer(bytes.size() * 4 + 16, '\0');
  while (true) {
    char* dst = buffer.data();
    std::size_t dstLeft = buffer.size();
    const std::size_t result = iconv(descriptor, &src, &srcLeft, &dst, &dstLeft);
    text.append(buffer.data(), static_cast<std::size_t>(dst - buffer.data()));
    if (result != static_cast<std::size_t>(-1) || srcLeft == 0) break;
    appendUtf8(text, kReplacementCharacter);
    ++src;
    --srcLeft;
  }
  char* dst = buffer.data();
  std::size_t dstLeft = buffer.size();
  iconv(descriptor, nullptr, nullptr, &dst, &dstLeft);
  text.append(buffer.data(), static_cast<std::size_t>(dst - buffer.data()));
  iconv_close(descriptor);
  return text;
}

TEST(CodePageDecoding, EqualsTheConverterForEveryBytePair) {
  const Bytes pairs = everyBytePair();
  for (int codePage = 1; codePage < 65536; ++codePage) {
    const char* name = iconvNameForCodePage(codePage);
    if (name == nullptr || std::string_view(name).starts_with("UTF-")) continue;
    EXPECT_EQ(encodingForCodePage(codePage).decode(pairs), iconvText(name, pairs))
        << "code page " << codePage << " (" << name << ")";
  }
}

}  // namespace
}  // namespace lettora::text
