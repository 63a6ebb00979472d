// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a message: the header block, its fields, then the body.
#include "mime/body_reader.h"
#include "mime/line_source.h"
#include "mime/message.h"

namespace lettora::mime {

// Loads a message in one pass over a single line source: header lines go into the list, the list
// fills the fields, and the body reader continues where the header stopped. A text that ends
// before an empty line has no body to read.
bool Message::readHeaderBlock(LineSource& lines) {
  LineSource::Line line;
  while (lines.next(line)) {
    if (line.text.empty()) return true;
    m_headers.addLine(line.text);
  }
  return false;
}

void Message::loadFromText(BytesView text, bool headersOnly) {
  clear();
  LineSource lines(text);
  const bool headerEndedByEmptyLine = readHeaderBlock(lines);
  processHeaders();
  if (headerEndedByEmptyLine && !headersOnly) readMessageBody(*this, lines);
}

void Message::loadStructure(BytesView text) {
  // The destructor resets the flag even when loading throws.
  struct StructureOnly {
    explicit StructureOnly(bool& flag) : flag(flag) { flag = true; }
    ~StructureOnly() { flag = false; }
    bool& flag;
  } structureOnly(m_structureOnly);
  loadFromText(text, false);
}

}  // namespace lettora::mime
