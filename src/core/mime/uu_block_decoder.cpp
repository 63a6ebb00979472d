// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/uu_block_decoder.h"

#include "text/strings.h"

namespace lettora::mime {
namespace {

// Recognises a uuencoded or xxencoded block inside plain text and decodes it. uuBlockFileName
// tests for the "begin" line, openUuBlock peeks at the line after it to choose the scheme, and
// UuBlockDecoder then reads from the same shared line source until "end", a boundary or the end of
// the data.
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<BytesView> uuBlockFileName(BytesView line) {
  // The length test comes first, as it makes the reads up to index 9 valid. "begin 644 a.txt"
  // gives "a.txt"; a line of exactly ten characters gives an empty name.
  if (line.size() < 10 || !text::startsWithIgnoreCase(line, "begin ") || !isDigit(line[6]) ||
      !isDigit(line[7]) || !isDigit(line[8]) || line[9] != ' ') {
    return std::nullopt;
  }
  return line.substr(10);
}

UuBlockOpening openUuBlock(BodyReading& reading) {
  LineSource::Line first;
  if (!reading.lines.next(first)) return {};
  reading.lines.giveBack(first);
  // An empty line or a boundary right after "begin" means that no block starts here.
  if (first.text.empty() || reading.boundaries.match(first.text).isBoundary()) return {};
  const UuSchemeChoice choice = chooseUuScheme(first.text);
  if (!choice.status.ok()) return {std::nullopt, choice.status};
  return {choice.scheme, {}};
}

UuBlockDecoder::UuBlockDecoder(BodyReading& reading, std::string fileName, UuScheme scheme)
    : m_reading(reading), m_fileName(std::move(fileName)), m_scheme(scheme) {}

PartEnd UuBlockDecoder::readBody(ByteSink& sink) {
  UuDecoder decoder(m_scheme);
  decoder.begin(sink);
  const char fill = m_scheme == UuScheme::Xxencode ? '+' : '`';
  const bool watchBoundaries = !m_reading.boundaries.empty();
  LineSource::Line line;
  while (m_reading.lines.next(line)) {
    if (watchBoundaries && m_reading.boundaries.match(line.text).isBoundary()) {
      m_reading.lines.giveBack(line);
      return PartEnd::BackToText;
    }
    const BytesView trimmed = text::trim(line.text);
    if (text::equalsIgnoreCase(trimmed, "end")) return PartEnd::BackToText;
    // A lone fill character is a line of length zero and carries no data. The untrimmed line is
    // decoded, since spaces can be uuencoded data.
    if (!trimmed.empty() && !(line.text.size() == 1 && line.text.front() == fill)) {
      decoder.decodeLine(line.text);
    }
  }
  return PartEnd::EndOfData;
}

PartEnd UuBlockDecoder::skipBody() {
  CountingSink nothing;
  return readBody(nothing);
}

}  // namespace lettora::mime
