// SPDX-License-Identifier: GPL-3.0-or-later
// Reading RFC 2047 encoded words ("=?charset?Q?...?=") in header text.
#include "mime/encoded_words.h"

#include <algorithm>
#include <optional>

#include "mime/codecs/table_codec.h"
#include "text/charsets.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::mime {
namespace {

bool isWhite(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct EncodedWord {
  std::size_t begin = 0;  // position of "=?"
  std::size_t end = 0;    // position just after "?="
  BytesView charset;
  BytesView encoding;
  BytesView payload;
};

// The encoded word inside the token [tokenBegin, tokenEnd), if any. A language suffix of
// RFC 2231 ("=?utf-8*de?Q?...?=") is dropped.
std::optional<EncodedWord> findEncodedWord(BytesView value, std::size_t tokenBegin,
                                           std::size_t tokenEnd) {
  const BytesView token = value.substr(0, tokenEnd);
  const std::size_t start = token.find("=?", tokenBegin);
  if (start == BytesView::npos) return std::nullopt;
  const std::size_t charsetEnd = token.find_first_of("*?", start + 2);
  if (charsetEnd == BytesView::npos) return std::nullopt;
  std::size_t encodingBegin = charsetEnd + 1;
  if (token[charsetEnd] == '*') {
    const std::size_t languageEnd = token.find('?', encodingBegin);
    if (languageEnd == BytesView::npos) return std::nullopt;
    encodingBegin = languageEnd + 1;
  }
  const std::size_t encodingEnd = token.find('?', encodingBegin);
  if (encodingEnd == BytesView::npos) return std::nullopt;
  const std::size_t payloadEnd = token.find("?=", encodingEnd + 1);
  if (payloadEnd == BytesView::npos) return std::nullopt;
  EncodedWord word;
  word.begin = start;
  word.end = payloadEnd + 2;
  word.charset = token.substr(start + 2, charsetEnd - start - 2);
  word.encoding = token.substr(encodingBegin, encodingEnd - encodingBegin);
  word.payload = token.substr(encodingEnd + 1, payloadEnd - encodingEnd - 1);
  return word;
}

// The decoders write into a buffer sized for the most the payload can give and cut it to
// what it gave: a subject or a name is decoded for every row of a listing.
Bytes decodeQPayload(BytesView payload) {
  Bytes bytes(payload.size(), '\0');
  char* out = bytes.data();
  for (std::size_t i = 0; i < payload.size(); ++i) {
    const char c = payload[i];
    if (c == '_') {
      *out++ = ' ';
    } else if (c == '=' && i + 2 < payload.size()) {
      const int high = text::hexDigitValue(payload[i + 1]);
      const int low = text::hexDigitValue(payload[i + 2]);
      *out++ = high >= 0 && low >= 0 ? static_cast<char>(high * 16 + low) : ' ';
      i += 2;
    } else {
      *out++ = c;
    }
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}

// Characters outside the alphabet count as 0. A group of four characters gives three bytes; a
// last group cut short, by "=" padding or by the end of the payload, gives one byte less than
// the characters it has, and "=" padding ends the payload.
Bytes decodeBPayload(BytesView payload) {
  const auto value = [](char c) {
    const std::uint8_t v = kBase64Alphabet.value(c);
    return v == SixBitAlphabet::kOutside ? 0u : unsigned{v};
  };
  payload = payload.substr(0, std::min(payload.find('='), payload.size()));
  Bytes bytes(payload.size() / 4 * 3 + 2, '\0');
  char* out = bytes.data();
  for (std::size_t i = 0; i < payload.size(); i += 4) {
    const std::size_t characters = std::min<std::size_t>(4, payload.size() - i);
    unsigned bits = 0;
    for (std::size_t k = 0; k < 4; ++k)
      bits = (bits << 6) | (k < characters ? value(payload[i + k]) : 0);
    for (std::size_t k = 0; k + 1 < characters; ++k)
      *out++ = static_cast<char>(bits >> (16 - 8 * k));
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}

// The bytes of an encoded word, or nothing when its encoding letter is not Q, B or 8.
std::optional<Bytes> wordBytes(const EncodedWord& word) {
  if (word.encoding.size() != 1) return std::nullopt;
  switch (word.encoding.front()) {
    case 'Q':
    case 'q':
      return decodeQPayload(word.payload);
    case 'B':
    case 'b':
      return decodeBPayload(word.payload);
    case '8':
      return Bytes(word.payload);
    default:
      return std::nullopt;
  }
}

// Appends a decoded piece; the first one is moved in rather than copied, since a whole header
// value without encoded words is one piece and may be very large.
void appendTaking(std::string& out, std::string piece) {
  if (out.empty()) {
    out = std::move(piece);
  } else {
    out += piece;
  }
}

void appendPlainText(std::string& out, BytesView raw) {
  if (!raw.empty()) appendTaking(out, text::decodeUtf8OrWindows1252(raw));
}

// The bytes of encoded words that stand next to each other in one charset, converted only
// when the run ends: a character that a mailer split across two words comes out whole.
class WordRun {
 public:
  bool continues(BytesView charset) const {
    return m_open && text::equalsIgnoreCase(m_charset, charset);
  }
  void add(BytesView charset, Bytes bytes) {
    m_open = true;
    m_charset = charset;
    // The first word of a run, most often the only one, is taken over rather than copied.
    if (m_bytes.empty()) {
      m_bytes = std::move(bytes);
    } else {
      m_bytes += bytes;
    }
  }
  void flushTo(std::string& out) {
    if (!m_open) return;
    appendTaking(out, text::encodingForCharset(m_charset).decode(m_bytes));
    m_open = false;
    m_bytes.clear();
  }

 private:
  bool m_open = false;
  BytesView m_charset;
  Bytes m_bytes;
};

}  // namespace

std::string decodeEncodedWords(BytesView value) {
  // Most values hold no encoded word at all.
  if (value.find("=?") == BytesView::npos) return text::decodeUtf8OrWindows1252(value);
  std::string out;
  WordRun run;
  std::size_t plainBegin = 0;  // raw text not yet copied to `out`
  std::size_t position = 0;
  bool previousWasEncoded = false;
  while (true) {
    while (position < value.size() && isWhite(value[position])) ++position;
    if (position >= value.size()) break;
    std::size_t tokenEnd = position;
    while (tokenEnd < value.size() && !isWhite(value[tokenEnd])) ++tokenEnd;

    const auto word = findEncodedWord(value, position, tokenEnd);
    if (!word) {
      position = tokenEnd;
      previousWasEncoded = false;
      continue;
    }
    // Only white space since the previous encoded word: RFC 2047 joins the two and drops it.
    const bool joined = previousWasEncoded && word->begin == position;
    if (auto bytes = wordBytes(*word)) {
      if (!joined || !run.continues(word->charset)) run.flushTo(out);
      if (!joined) appendPlainText(out, value.substr(plainBegin, word->begin - plainBegin));
      run.add(word->charset, std::move(*bytes));
    } else {
      run.flushTo(out);
      appendPlainText(out, value.substr(plainBegin, word->end - plainBegin));
    }
    plainBegin = position = word->end;
    previousWasEncoded = true;
  }
  run.flushTo(out);
  appendPlainText(out, value.substr(plainBegin));
  return out;
}

std::string decodeEncodedWordsTaking(Bytes value) {
  if (value.find("=?") == Bytes::npos && text::isValidUtf8(value)) return value;
  return decodeEncodedWords(value);
}

}  // namespace lettora::mime
