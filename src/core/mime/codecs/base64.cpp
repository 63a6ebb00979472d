// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/codecs/base64.h"

#include <algorithm>
#include <cstring>

#include "mime/codecs/table_codec.h"

namespace lettora::mime {

// Decodes Base64 text to bytes and encodes bytes as Base64 lines, for input that arrives in
// pieces. Both directions need begin(), then the data calls, then end(), since incomplete groups
// or lines wait in the object between calls. With a CountingSink the decoder works out sizes from
// the group count and the "=" characters and skips the decoding, though end() still decodes a
// leftover group and writes it. The encoder leaves the cutting to m_lines, which calls
// appendBase64Line for each block.
void Base64Decoder::begin(ByteSink& sink) {
  m_sink = &sink;
  m_counter = dynamic_cast<CountingSink*>(&sink);
  m_remainderSize = 0;
}

void Base64Decoder::decode(BytesView chunk) {
  const std::size_t total = m_remainderSize + chunk.size();
  const std::size_t groups = total / 4;
  if (groups == 0) {
    // Fewer than four characters in all make no group, so they fit in the remainder and wait.
    std::memcpy(m_remainder + m_remainderSize, chunk.data(), chunk.size());
    m_remainderSize = total;
    return;
  }
  // The character at `index` of the remainder followed by the chunk.
  auto at = [&](std::size_t index) {
    return index < m_remainderSize ? m_remainder[index] : chunk[index - m_remainderSize];
  };
  std::size_t size = groups * 3;
  // With 2 characters held and 7 new ones, total is 9: two groups give 6 bytes and one character
  // is left over. If those groups end in "==", only 4 bytes count.
  if (at(groups * 4 - 1) == '=') size -= at(groups * 4 - 2) == '=' ? 2 : 1;
  if (m_counter) {
    // The first whole group takes the whole remainder, so what is left lies in the chunk.
    m_remainderSize = total - groups * 4;
    std::memcpy(m_remainder, chunk.data() + chunk.size() - m_remainderSize, m_remainderSize);
    m_counter->add(size);
    return;
  }

  m_decoded.resize(groups * 3);
  char* out = m_decoded.data();
  const char* in = chunk.data();
  std::size_t wholeGroups = groups;
  if (m_remainderSize > 0) {
    const std::size_t taken = 4 - m_remainderSize;
    std::memcpy(m_remainder + m_remainderSize, in, taken);
    kBase64Alphabet.decodeGroups(m_remainder, 1, out);
    in += taken;
    out += 3;
    --wholeGroups;
  }
  kBase64Alphabet.decodeGroups(in, wholeGroups, out);
  in += wholeGroups * 4;
  m_remainderSize = static_cast<std::size_t>(chunk.data() + chunk.size() - in);
  std::memcpy(m_remainder, in, m_remainderSize);
  m_sink->write(BytesView(m_decoded.data(), size));
}

DecodeStatus Base64Decoder::end() {
  if (m_remainderSize > 0) {
    std::fill(m_remainder + m_remainderSize, m_remainder + 4, '=');
    char bytes[3];
    kBase64Alphabet.decodeGroups(m_remainder, 1, bytes);
    // The group ends in "=" by construction: one byte goes, two when two "=" end it.
    m_sink->write(BytesView(bytes, m_remainder[2] == '=' ? 1 : 2));
    m_remainderSize = 0;
  }
  return {};
}

namespace {

void appendBase64Line(Bytes& lines, const unsigned char* bytes, std::size_t size) {
  const std::size_t start = lines.size();
  // A full block of 57 bytes needs 76 characters and CR LF, so it adds 78; a block of 1 byte adds
  // 6.
  lines.resize(start + (size + 2) / 3 * 4 + 2);
  char* out = lines.data() + start;
  out += kBase64Alphabet.encodeGroups(bytes, size, out);
  if (size % 3 != 0) {
    out[-1] = '=';
    if (size % 3 == 1) out[-2] = '=';
  }
  out[0] = '\r';
  out[1] = '\n';
}

}  // namespace

void Base64Encoder::begin(ByteSink& sink) {
  m_sink = &sink;
  m_lines.reset();
}

void Base64Encoder::encode(BytesView bytes) {
  m_lines.encode(bytes, *m_sink, appendBase64Line);
}

void Base64Encoder::end() {
  m_lines.finish(*m_sink, appendBase64Line);
}

}  // namespace lettora::mime
