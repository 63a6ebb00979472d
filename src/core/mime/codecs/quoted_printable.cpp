// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/codecs/quoted_printable.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace lettora::mime {
namespace {

// Translates quoted-printable text to bytes and back. The decoder carries nothing from one chunk
// to the next: it strips trailing blanks, then copies the stretches between "=" signs and resolves
// each escape, so an escape must not be split between chunks. The encoder does carry state: a
// blank or CR waits in m_held until the next byte shows whether the line ends, and put() tracks
// the output column for soft breaks. Its end() must follow the last encode() to release what is
// held and close an open line.
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// The value of a hexadecimal digit of either case, 255 for any other byte.
constexpr std::array<std::uint8_t, 256> kHexValues = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(255);
  for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<std::uint8_t>(i);
  for (int i = 0; i < 6; ++i) {
    values['A' + i] = values['a' + i] = static_cast<std::uint8_t>(10 + i);
  }
  return values;
}();

unsigned hexValue(char c) {
  return kHexValues[static_cast<unsigned char>(c)];
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// `chunk` without its trailing spaces and tabs; CR and LF among them stay, in order. Returns
// the chunk itself when there is nothing to remove.
BytesView stripTrailingBlanks(BytesView chunk, Bytes& buffer) {
  std::size_t runStart = chunk.size();
  bool blankSeen = false;
  // Blanks and line ends are scanned together, because the blanks to remove usually stand before
  // the CR LF: "ab \t\r\n" becomes "ab\r\n".
  while (runStart > 0 && (isBlank(chunk[runStart - 1]) || isLineEnd(chunk[runStart - 1]))) {
    blankSeen = blankSeen || isBlank(chunk[runStart - 1]);
    --runStart;
  }
  if (!blankSeen) return chunk;
  buffer.assign(chunk.substr(0, runStart));
  for (char c : chunk.substr(runStart)) {
    if (isLineEnd(c)) buffer.push_back(c);
  }
  return buffer;
}

}  // namespace

void QuotedPrintableDecoder::decode(BytesView chunk) {
  const BytesView text = stripTrailingBlanks(chunk, m_stripped);
  const char* p = text.data();
  const char* const end = p + text.size();
  auto equals = static_cast<const char*>(std::memchr(p, '=', text.size()));
  if (equals == nullptr) {
    if (!text.empty()) m_sink->write(text);
    return;
  }
  // Every escape shrinks, so the output never outgrows the chunk.
  if (m_decoded.size() < text.size()) m_decoded.resize(text.size());
  char* const start = m_decoded.data();
  char* out = start;
  auto skipLineEnds = [&] {
    for (int i = 0; i < 2 && p < end && isLineEnd(*p); ++i) ++p;
  };
  while (equals != nullptr) {
    std::memcpy(out, p, static_cast<std::size_t>(equals - p));
    out += equals - p;
    p = equals + 1;
    unsigned value = p < end ? hexValue(*p) : 255;
    if (value == 255) {
      skipLineEnds();
    } else {
      ++p;
      // A single digit is enough: "=4G" gives the byte 4 and then "G".
      if (p < end && hexValue(*p) != 255) value = value * 16 + hexValue(*p++);
      if (value == ' ' && p < end && isLineEnd(*p)) {
        // At least four characters, such as "=20" and LF, were read for these three, so the output
        // still fits the buffer.
        std::memcpy(out, " \r\n", 3);
        out += 3;
        skipLineEnds();
      } else {
        *out++ = static_cast<char>(value);
      }
    }
    equals = static_cast<const char*>(std::memchr(p, '=', static_cast<std::size_t>(end - p)));
  }
  std::memcpy(out, p, static_cast<std::size_t>(end - p));
  out += end - p;
  m_sink->write(BytesView(start, static_cast<std::size_t>(out - start)));
}

void QuotedPrintableEncoder::begin(ByteSink& sink) {
  m_sink = &sink;
  m_column = 0;
  m_lineOpen = false;
  m_heldSize = 0;
}

void QuotedPrintableEncoder::put(unsigned char c, bool endsLine) {
  // The column is 0 after a soft break as well, so a "." in that place is escaped too.
  const bool literal = (c >= '!' && c <= '~' && c != '=' && !(c == '.' && m_column == 0)) ||
                       (isBlank(static_cast<char>(c)) && !endsLine);
  if (literal) {
    m_encoded.push_back(static_cast<char>(c));
    ++m_column;
  } else {
    const char escape[3] = {'=', kHexDigits[c >> 4], kHexDigits[c & 15]};
    m_encoded.append(escape, 3);
    m_column += 3;
  }
  m_lineOpen = true;
  // The widest case is an escape that starts at column 69: it ends at 72 and the "=" makes 73,
  // within the 76 characters the format allows.
  if (m_column >= kSoftBreakColumn) {
    m_encoded.append("=\r\n");
    m_column = 0;
  }
}

// The held bytes are followed by more of the same line.
void QuotedPrintableEncoder::releaseHeld() {
  for (std::size_t i = 0; i < m_heldSize; ++i) put(static_cast<unsigned char>(m_held[i]), false);
  m_heldSize = 0;
}

void QuotedPrintableEncoder::endLine() {
  m_encoded.append("\r\n");
  m_column = 0;
  m_lineOpen = false;
}

void QuotedPrintableEncoder::encode(BytesView bytes) {
  m_encoded.clear();
  for (char c : bytes) {
    if (c == '\n') {
      // A held CR goes with the LF; a held blank ends the line.
      if (m_heldSize > 0 && isBlank(m_held[0])) put(static_cast<unsigned char>(m_held[0]), true);
      m_heldSize = 0;
      endLine();
    } else if (c == '\r' && m_heldSize == 1 && isBlank(m_held[0])) {
      // The blank and the CR wait together. If LF follows, "a \r\n" becomes "a=20" and CR LF; if
      // anything else follows, the blank stays literal and the CR is treated as data.
      m_held[m_heldSize++] = c;
    } else {
      releaseHeld();
      if (isBlank(c) || c == '\r') {
        m_held[m_heldSize++] = c;
      } else {
        put(static_cast<unsigned char>(c), false);
      }
    }
  }
  if (!m_encoded.empty()) m_sink->write(m_encoded);
}

void QuotedPrintableEncoder::end() {
  m_encoded.clear();
  // The end of the data ends the line, so a lone blank is escaped. A blank with a CR after it is
  // not the last byte and stays literal.
  if (m_heldSize == 1 && isBlank(m_held[0])) {
    put(static_cast<unsigned char>(m_held[0]), true);
    m_heldSize = 0;
  }
  releaseHeld();  // a CR not followed by LF is data
  if (m_lineOpen) endLine();
  if (!m_encoded.empty()) m_sink->write(m_encoded);
}

}  // namespace lettora::mime
