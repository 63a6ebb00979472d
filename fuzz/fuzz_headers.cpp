// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the header list, parameter splitting and encoded-word reading and writing with
// arbitrary bytes. Decoded header text must always be valid UTF-8, and a header block read in
// place must give the values of the same block read into a header list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "mime/encoded_words.h"
#include "mime/header_block_view.h"
#include "mime/header_list.h"
#include "mime/header_params.h"
#include "mime/line_source.h"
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
  mime::HeaderList block;
  mime::LineSource lines(input);
  for (mime::LineSource::Line line; lines.next(line) && !line.text.empty();) block.addLine(line.text);
  const mime::HeaderBlockView view(input);
  for (const Bytes& line : block.lines()) {
    const std::string_view name = mime::HeaderList::nameOfLine(line);
    if (mime::HeaderList::isContinuationLine(name)) continue;
    if (view.value(name) != block.value(name)) std::abort();
  }

  mime::HeaderList written;
  written.setValue("Subject", input);
  written.setParam("Content-Type", "name", input);
  written.value("Content-Type");
  mime::foldHeaderLine(input, 40);
  return 0;
}
