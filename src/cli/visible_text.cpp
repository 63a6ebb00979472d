// SPDX-License-Identifier: GPL-3.0-or-later
#include "visible_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/cpu_builds.h"

namespace lettora::cli {
namespace {

constexpr bool isC0OrDelete(unsigned char byte) {
  return (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F;
}

constexpr bool isC1SecondByte(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F;
}

// The bytes a stream of text cannot simply pass on: controls and the lead byte of a C1 control.
constexpr auto kNeedsALook = [] {
  std::array<bool, 256> needs{};
  for (int byte = 0; byte < 256; ++byte)
    needs[byte] = isC0OrDelete(static_cast<unsigned char>(byte)) || byte == 0xC2;
  return needs;
}();

using Bytes32 = unsigned char __attribute__((vector_size(32)));
using Words32 = std::uint64_t __attribute__((vector_size(32)));

// The length of the run at the start of `text` in which no byte needs a look. Whole 32-byte
// pieces are told at once; a piece with a byte below a blank, DEL or 0xC2 (line feeds and tabs
// among them) is looked at byte by byte.
LETTORA_AVX2_AND_PORTABLE_BUILDS std::size_t plainRunLength(const char* text, std::size_t size) {
  std::size_t i = 0;
  while (true) {
    for (; size - i >= sizeof(Bytes32); i += sizeof(Bytes32)) {
      Bytes32 bytes;
      std::memcpy(&bytes, text + i, sizeof bytes);
      const auto marks = (bytes < 0x20) | (bytes == 0x7F) | (bytes == 0xC2);
      const Words32& words = reinterpret_cast<const Words32&>(marks);
      if ((words[0] | words[1] | words[2] | words[3]) != 0) break;
    }
    const std::size_t stop = std::min(size, i + sizeof(Bytes32));
    while (i < stop && !kNeedsALook[static_cast<unsigned char>(text[i])]) ++i;
    if (i < stop || i == size) return i;
  }
}

// Gives the visible form of one control character to `sink`: C0 and DEL as "\xHH", C1 as
// "\u00HH".
template <typename Sink>
void escape(unsigned char code, bool c1, Sink&& sink) {
  char text[8];
  const int length = std::snprintf(text, sizeof text, c1 ? "\\u%04X" : "\\x%02X", code);
  for (int i = 0; i < length; ++i) sink(text[i]);
}

bool startsEscape(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  return isC0OrDelete(byte) || (byte == 0xC2 && i + 1 < text.size() &&
                                isC1SecondByte(static_cast<unsigned char>(text[i + 1])));
}

}  // namespace

std::string visibleText(std::string text) {
  // Text without controls, nearly all of it, is handed back without a second copy.
  std::size_t first = plainRunLength(text.data(), text.size());
  while (first < text.size() && !startsEscape(text, first)) {
    ++first;
    first += plainRunLength(text.data() + first, text.size() - first);
  }
  if (first == text.size()) return text;
  std::string out = text.substr(0, first);
  out.reserve(text.size());
  const auto append = [&](char c) { out += c; };
  for (std::size_t i = first; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!startsEscape(text, i)) {
      out += text[i];
    } else if (isC0OrDelete(byte)) {
      escape(byte, false, append);
    } else {
      escape(static_cast<unsigned char>(text[++i]), true, append);
    }
  }
  return out;
}

VisibleTextBuffer::~VisibleTextBuffer() {
  if (m_afterC2) m_target->sputc('\xC2');
  m_target->pubsync();
}

void VisibleTextBuffer::put(char c) {
  const auto byte = static_cast<unsigned char>(c);
  const auto write = [this](char out) { m_target->sputc(out); };
  if (m_afterC2) {
    m_afterC2 = false;
    if (isC1SecondByte(byte)) {
      escape(byte, true, write);
      return;
    }
    write('\xC2');
  }
  if (byte == 0xC2) {
    m_afterC2 = true;
  } else if (isC0OrDelete(byte)) {
    escape(byte, false, write);
  } else {
    write(c);
  }
}

VisibleTextBuffer::int_type VisibleTextBuffer::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) put(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

std::streamsize VisibleTextBuffer::xsputn(const char* s, std::streamsize count) {
  // Runs without a control go on in one write: a target that writes every call through
  // (standard output synchronised with stdio) would otherwise make one call per byte.
  std::streamsize i = 0;
  while (i < count) {
    if (!m_afterC2) {
      const std::streamsize runStart = i;
      i += static_cast<std::streamsize>(plainRunLength(s + i, static_cast<std::size_t>(count - i)));
      if (i > runStart) m_target->sputn(s + runStart, i - runStart);
      if (i == count) break;
    }
    put(s[i++]);
  }
  return count;
}

// A held-back lead byte stays held: stderr flushes after every write, and a C1 control split
// across two writes must still be caught.
int VisibleTextBuffer::sync() {
  return m_target->pubsync();
}

}  // namespace lettora::cli
