// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/codecs/uu_codec.h"

namespace lettora::mime {
namespace {

// Decodes and encodes the lines of uuencoded and xxencoded blocks. The scheme selects the
// alphabet, while the line layout is the same for both. Decoder and encoder have no sink until
// begin, so it must come first; the encoder then hands its bytes to m_lines together with a
// LineMaker that lays out a line.
const SixBitAlphabet& alphabetOf(UuScheme scheme) {
  return scheme == UuScheme::Xxencode ? kXxAlphabet : kUuAlphabet;
}

}  // namespace

std::string_view codingType(UuScheme scheme) {
  return scheme == UuScheme::Xxencode ? "XXE" : "UUE";
}

UuSchemeChoice chooseUuScheme(BytesView firstLine) {
  const char first = firstLine.empty() ? '\0' : firstLine.front();
  if (first >= ' ' && first <= 'U') return {UuScheme::Uuencode, {}};
  if (first == 'h') return {UuScheme::Xxencode, {}};
  return {UuScheme::Uuencode, DecodeStatus::failed("Unrecognized UUE encoding scheme.")};
}

UuDecoder::UuDecoder(UuScheme scheme) : m_alphabet(alphabetOf(scheme)) {}

void UuDecoder::decodeLine(BytesView line) {
  if (line.empty()) return;
  const std::size_t count = m_alphabet.value(line.front());
  // Rounds up to whole groups: a count of 4 takes 2 groups, so 8 characters decode to 6 bytes, of
  // which 4 are written.
  const std::size_t groups = (count + 2) / 3;
  BytesView encoded = line.substr(1);
  if (encoded.size() < groups * 4) {
    m_padded.assign(encoded);
    m_padded.resize(groups * 4, ' ');
    encoded = m_padded;
  }
  m_decoded.resize(groups * 3);
  m_alphabet.decodeGroups(encoded.data(), groups, m_decoded.data());
  if (count > 0) m_sink->write(BytesView(m_decoded.data(), count));
}

UuEncoder::UuEncoder(UuScheme scheme) : m_alphabet(alphabetOf(scheme)) {}

void UuEncoder::begin(ByteSink& sink, BytesView fileName) {
  m_sink = &sink;
  m_lines.reset();
  Bytes line = "begin 660 ";
  line.append(fileName).append("\r\n");
  m_sink->write(line);
}

void UuEncoder::encode(BytesView bytes) {
  m_lines.encode(bytes, *m_sink, LineMaker{m_alphabet});
}

void UuEncoder::end() {
  // Bytes() makes this a concatenation; a char plus the bare literal would be pointer arithmetic.
  const Bytes trailer = m_alphabet.character(0) + Bytes("\r\nend\r\n");
  m_lines.finish(*m_sink, LineMaker{m_alphabet}, trailer);
}

void UuEncoder::LineMaker::operator()(Bytes& lines, const unsigned char* bytes,
                                      std::size_t size) const {
  const std::size_t start = lines.size();
  // For 45 bytes this adds 1 + 60 + 2 = 63 characters. `out` is taken afterwards because resizing
  // may move the storage.
  lines.resize(start + 1 + (size + 2) / 3 * 4 + 2);
  char* out = lines.data() + start;
  *out++ = alphabet.character(static_cast<unsigned>(size));
  out += alphabet.encodeGroups(bytes, size, out);
  out[0] = '\r';
  out[1] = '\n';
}

}  // namespace lettora::mime
