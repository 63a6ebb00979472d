// SPDX-License-Identifier: GPL-3.0-or-later
// Writing header text that is not plain printable ASCII as RFC 2047 encoded words.
#include <algorithm>
#include <cstdio>

#include "mime/codecs/table_codec.h"
#include "mime/encoded_words.h"
#include "text/charsets.h"

namespace lettora::mime {
namespace {

// Converts header text to the target charset and splits the bytes into words at blanks and line
// breaks. Neighbouring words that need encoding are gathered into one run, blanks between them
// included, and handed to EncodedRunWriter; everything else is copied byte for byte. The writer
// keeps a column count for the encoded word it is building and opens another on a continuation
// line when the next character would not fit. With the letter '8' the converted bytes are returned
// before any of this.
constexpr std::size_t kMaxEncodedLine = 75;
constexpr int kUtf8CodePage = 65001;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t base64Length(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

// Standard base64 with "=" fill.
std::string encodeBase64(BytesView bytes) {
  std::string out(base64Length(bytes.size()), '=');
  kBase64Alphabet.encodeGroups(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                               out.data());
  // One leftover byte gives 2 fill characters and two give 1; the outer modulo turns the 3 of a
  // full group into 0.
  const std::size_t fill = (3 - bytes.size() % 3) % 3;
  std::fill(out.end() - static_cast<std::ptrdiff_t>(fill), out.end(), '=');
  return out;
}

bool isWordSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Leaves out "=", "?" and "_", which have a meaning of their own inside a Q encoded word, as well
// as space and everything outside printable ASCII.
bool isQSafe(unsigned char b) {
  return (b >= 0x21 && b <= 0x3C) || b == 0x3E || (b >= 0x40 && b <= 0x5E) ||
         (b >= 0x60 && b <= 0x7E);
}

// Writes runs of words as encoded words, starting a new encoded word on a continuation line
// where one would pass 75 characters.
class EncodedRunWriter {
 public:
  EncodedRunWriter(Bytes& out, std::string_view charset, char letter, std::string_view specials)
      : m_out(out),
        m_prefix("=?" + std::string(charset) + "?" + letter + "?"),
        m_letter(letter),
        m_specials(specials),
        m_utf8(text::codePageForCharset(charset) == kUtf8CodePage) {}

  // A UTF-8 character is never split between two encoded words: each word must decode to
  // whole characters on its own.
  void write(BytesView run) {
    open();
    Bytes pending;  // B: bytes of the current encoded word not yet written
    for (std::size_t i = 0; i < run.size();) {
      const std::size_t length = characterLength(run, i);
      const BytesView character = run.substr(i, length);
      i += length;
      if (m_letter == 'Q') {
        std::string pieces;
        for (const char c : character) pieces += qPiece(static_cast<unsigned char>(c));
        append(pieces);
      } else {
        // Base64 is sized as a whole, since its length grows in steps of 4. With the prefix
        // "=?UTF-8?B?" the column is 12, so 45 bytes (60 characters) fit and a 46th would make 76.
        if (!pending.empty() &&
            m_column + base64Length(pending.size() + character.size()) > kMaxEncodedLine) {
          m_out += encodeBase64(pending);
          pending.clear();
          breakLine();
        }
        pending += character;
      }
    }
    // Adds nothing for Q, where pending stays empty.
    m_out += encodeBase64(pending);
    m_out += "?=";
  }

 private:
  void open() {
    m_out += m_prefix;
    // The 2 reserves room for the closing "?=", so the limit checks need not add it.
    m_column = m_prefix.size() + 2;
  }

  void breakLine() {
    m_out += "?=\r\n ";
    open();
  }

  void append(const std::string& piece) {
    if (m_column + piece.size() > kMaxEncodedLine) breakLine();
    m_out += piece;
    m_column += piece.size();
  }

  std::size_t characterLength(BytesView run, std::size_t i) const {
    // Starting at 1 keeps write() advancing even when the run begins with a stray continuation
    // byte.
    std::size_t length = 1;
    while (m_utf8 && i + length < run.size() && isContinuationByte(run[i + length])) ++length;
    return length;
  }

  std::string qPiece(unsigned char b) const {
    if (b == ' ') return "_";
    if (isQSafe(b) && m_specials.find(static_cast<char>(b)) == std::string_view::npos) {
      return std::string(1, static_cast<char>(b));
    }
    char hex[4];
    std::snprintf(hex, sizeof hex, "=%02X", b);
    return hex;
  }

  Bytes& m_out;
  std::string m_prefix;
  char m_letter;
  // A view, like the reference m_out: both must outlive the writer.
  std::string_view m_specials;
  bool m_utf8;
  std::size_t m_column = 0;
};

}  // namespace

Bytes encodeHeaderText(std::string_view text, std::string_view specials, char encoding,
                       std::string_view charset) {
  const Bytes bytes = text::encodingForCharset(charset).encode(text);
  if (encoding == '8') return bytes;

  // "=" is only unsafe where the text would otherwise read as an encoded word.
  const bool equalsIsSafe = decodeEncodedWords(text) == text;
  // Looks at the converted bytes, so the ESC (0x1B) of ISO-2022-JP counts as needing encoding.
  const auto needsEncoding = [&](BytesView word) {
    for (const char c : word) {
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x20 || b > 0x7E || (c == '=' && !equalsIsSafe) ||
          specials.find(c) != std::string_view::npos) {
        return true;
      }
    }
    return false;
  };

  Bytes out;
  EncodedRunWriter writer(out, charset, encoding, specials);
  std::size_t runBegin = BytesView::npos;  // start of the open run of words to encode
  std::size_t runEnd = 0;
  std::size_t position = 0;
  const auto closeRun = [&] {
    if (runBegin == BytesView::npos) return;
    // Blanks inside the run are encoded with it, because decoders drop the blanks between adjacent
    // encoded words. In UTF-8 "Hi é ü ok" the run is bytes 3 to 7, and the blank at 8 is copied
    // with "ok".
    writer.write(BytesView(bytes).substr(runBegin, runEnd - runBegin));
    runBegin = BytesView::npos;
  };
  while (position < bytes.size()) {
    std::size_t wordBegin = position;
    while (wordBegin < bytes.size() && isWordSeparator(bytes[wordBegin])) ++wordBegin;
    std::size_t wordEnd = wordBegin;
    while (wordEnd < bytes.size() && !isWordSeparator(bytes[wordEnd])) ++wordEnd;
    const BytesView word = BytesView(bytes).substr(wordBegin, wordEnd - wordBegin);
    // The word is empty when only separators remain; they are then copied unchanged.
    if (!word.empty() && needsEncoding(word)) {
      if (runBegin == BytesView::npos) {
        out.append(bytes, position, wordBegin - position);
        runBegin = wordBegin;
      }
      runEnd = wordEnd;
    } else {
      closeRun();
      out.append(bytes, position, wordEnd - position);
    }
    position = wordEnd;
  }
  // Writes a run that reaches the end of the text, which no plain word has closed.
  closeRun();
  return out;
}

}  // namespace lettora::mime
