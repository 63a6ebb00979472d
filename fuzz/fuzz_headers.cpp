// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the header list, parameter splitting and encoded-word reading and writing with
// arbitrary bytes. Decoded header text must always be valid UTF-8.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "mime/encoded_words.h"
#include "mime/header_list.h"
#include "mime/header_params.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lettora;
  const BytesView input(reinterpret_cast<const char*>(data), size);

  mime::HeaderList headers;
  for (std::size_t begin = 0; begin <= input.size();) {
    const std::size_t end = std::min(input.find('\n', begin), input.size());
    headers.addLine(input.substr(begin, end - begin));
    begin = end + 1;
  }
  for (std::size_t i = 0; i < headers.size();) {
    const Bytes value = headers.valueFromLine(i);
    mime::splitHeaderParameters(value);
    mime::rfc2231Parameter(value, "filename");
    const std::string decoded = mime::decodeEncodedWords(value);
    if (!text::isValidUtf8(decoded)) std::abort();
    mime::encodeHeaderText(decoded, "()<>@,;:\\\".[]", 'Q', "utf-8");
    mime::encodeHeaderText(decoded, "", 'B', "iso-8859-2");
  }
  mime::HeaderList written;
  written.setValue("Subject", input);
  written.setParam("Content-Type", "name", input);
  written.value("Content-Type");
  mime::foldHeaderLine(input, 40);
  return 0;
}
