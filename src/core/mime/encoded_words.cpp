// SPDX-License-Identifier: GPL-3.0-or-later
// Reading RFC 2047 encoded words ("=?charset?Q?...?=") in header text.
#include "mime/encoded_words.h"

#include <optional>

#include "mime/codecs/table_codec.h"
#include "text/charsets.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::mime {
namespace {

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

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

Bytes decodeQPayload(BytesView payload) {
  Bytes bytes;
  bytes.reserve(payload.size());
  for (std::size_t i = 0; i < payload.size(); ++i) {
    const char c = payload[i];
    if (c == '_') {
      bytes += ' ';
    } else if (c == '=' && i + 2 < payload.size()) {
      const int high = text::hexDigitValue(payload[i + 1]);
      const int low = text::hexDigitValue(payload[i + 2]);
      bytes += high >= 0 && low >= 0 ? static_cast<char>(high * 16 + low) : ' ';
      i += 2;
    } else {
      bytes += c;
    }
  }
  return bytes;
}

// Characters outside the alphabet ("=" included) count as 0; a padded group ends the payload.
Bytes decodeBPayload(BytesView payload) {
  const auto value = [](char c) {
    const std::uint8_t v = kBase64Alphabet.value(c);
    return v == SixBitAlphabet::kOutside ? 0u : unsigned{v};
  };
  Bytes bytes;
  for (std::size_t i = 0; i + 4 <= payload.size(); i += 4) {
    const char* group = payload.data() + i;
    const unsigned bits =
        (value(group[0]) << 18) | (value(group[1]) << 12) | (value(group[2]) << 6) | value(group[3]);
    bytes += static_cast<char>(bits >> 16);
    if (group[3] == '=') {
      if (group[2] != '=') bytes += static_cast<char>(bits >> 8);
      break;
    }
    bytes += static_cast<char>(bits >> 8);
    bytes += static_cast<char>(bits);
  }
  return bytes;
}

// The text of an encoded word, or nothing when its encoding letter is not Q, B or 8.
std::optional<std::string> decodeWord(const EncodedWord& word) {
  if (word.encoding.size() != 1) return std::nullopt;
  Bytes bytes;
  switch (word.encoding.front()) {
    case 'Q':
    case 'q':
      bytes = decodeQPayload(word.payload);
      break;
    case 'B':
    case 'b':
      bytes = decodeBPayload(word.payload);
      break;
    case '8':
      bytes = Bytes(word.payload);
      break;
    default:
      return std::nullopt;
  }
  return text::encodingForCharset(word.charset).decode(bytes);
}

}  // namespace

std::string decodeEncodedWords(BytesView value) {
  std::string out;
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
    if (const auto decoded = decodeWord(*word)) {
      // Between two encoded words, everything is dropped (RFC 2047 joins them).
      if (!previousWasEncoded) {
        out += text::decodeUtf8OrWindows1252(value.substr(plainBegin, word->begin - plainBegin));
      }
      out += *decoded;
    } else {
      out += text::decodeUtf8OrWindows1252(value.substr(plainBegin, word->end - plainBegin));
    }
    plainBegin = position = word->end;
    previousWasEncoded = true;
  }
  out += text::decodeUtf8OrWindows1252(value.substr(plainBegin));
  return out;
}

}  // namespace lettora::mime
