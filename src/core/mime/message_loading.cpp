// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a message: the header block, its fields, then the body.
#include <fstream>
#include <iterator>

#include "error.h"
#include "mime/body_reader.h"
#include "mime/line_source.h"
#include "mime/message.h"

namespace lettora::mime {

void Message::loadFromFile(const std::filesystem::path& file, bool headersOnly) {
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file)) {
    throw Error("Cannot load message from file " + file.string());
  }
  const Bytes text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  loadFromText(text, headersOnly);
}

void Message::loadFromText(BytesView text, bool headersOnly) {
  clear();
  LineSource lines(text);
  LineSource::Line line;
  bool headerEndedByEmptyLine = false;
  while (lines.next(line)) {
    if (line.text.empty()) {
      headerEndedByEmptyLine = true;
      break;
    }
    m_headers.addLine(line.text);
  }
  processHeaders();
  if (headerEndedByEmptyLine && !headersOnly) readMessageBody(*this, lines);
}

}  // namespace lettora::mime
