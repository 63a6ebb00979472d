// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/codecs/uu_codec.h"

namespace lettora::mime {
namespace {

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
  m_blocks.reset();
  m_encoded.assign("begin 660 ");
  m_encoded.append(fileName);
  m_encoded.append("\r\n");
  m_sink->write(m_encoded);
}

void UuEncoder::appendLine(const unsigned char* bytes, std::size_t size) {
  const std::size_t start = m_encoded.size();
  m_encoded.resize(start + 1 + (size + 2) / 3 * 4 + 2);
  char* out = m_encoded.data() + start;
  *out++ = m_alphabet.character(static_cast<unsigned>(size));
  out += m_alphabet.encodeGroups(bytes, size, out);
  out[0] = '\r';
  out[1] = '\n';
}

void UuEncoder::encode(BytesView bytes) {
  m_encoded.clear();
  m_blocks.feed(bytes,
                [this](const unsigned char* block, std::size_t size) { appendLine(block, size); });
  if (!m_encoded.empty()) m_sink->write(m_encoded);
}

void UuEncoder::end() {
  m_encoded.clear();
  m_blocks.finish(
      [this](const unsigned char* block, std::size_t size) { appendLine(block, size); });
  m_encoded.push_back(m_alphabet.character(0));
  m_encoded.append("\r\nend\r\n");
  m_sink->write(m_encoded);
}

}  // namespace lettora::mime
