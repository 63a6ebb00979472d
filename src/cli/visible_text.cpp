// SPDX-License-Identifier: GPL-3.0-or-later
#include "visible_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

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

// Whether any of eight bytes is below a blank, DEL or 0xC2: a superset of kNeedsALook, line
// feeds and tabs included, told for the eight at once.
bool mayNeedALook(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  const auto hasZero = [&](std::uint64_t x) { return ((x - kOnes) & ~x & kHighs) != 0; };
  return ((bytes - kOnes * 0x20) & ~bytes & kHighs) != 0 || hasZero(bytes ^ (kOnes * 0x7F)) ||
         hasZero(bytes ^ (kOnes * 0xC2));
}

// The length of the run at the start of `text` in which no byte needs a look.
std::size_t plainRunLength(const char* text, std::size_t size) {
  std::size_t i = 0;
  while (true) {
    for (std::uint64_t bytes = 0; size - i >= sizeof bytes; i += sizeof bytes) {
      std::memcpy(&bytes, text + i, sizeof bytes);
      if (mayNeedALook(bytes)) break;
    }
    const std::size_t stop = std::min(size, i + sizeof(std::uint64_t));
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
