// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to every transfer decoder the way the body reader does (line by line),
// and checks that every encoder's output decodes back to the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mime/codecs/base64.h"
#include "mime/codecs/binhex.h"
#include "mime/codecs/quoted_printable.h"
#include "mime/codecs/uu_codec.h"

using namespace lettora;
using namespace lettora::mime;

namespace {

// Splits at LF and drops one CR before it, so "a\r\n\nb" gives "a", "" and "b". A final LF adds no
// empty line, and empty text gives no lines. The views point into `text`, which must outlive them.
std::vector<BytesView> linesOf(BytesView text) {
  std::vector<BytesView> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == BytesView::npos) end = text.size();
    BytesView line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

void check(bool condition) {
  if (!condition) std::abort();
}

// Ignores what the decoders report, since arbitrary bytes may rightly fail to decode; the run only
// has to get through without a crash.
void decodeDamaged(BytesView input) {
  CountingSink sink;
  const std::vector<BytesView> lines = linesOf(input);
  Base64Decoder base64;
  QuotedPrintableDecoder qp;
  BinHexDecoder binHex;
  base64.begin(sink);
  qp.begin(sink);
  binHex.begin(sink);
  Bytes withCrLf;
  for (BytesView line : lines) {
    if (!line.empty()) base64.decode(line);
    // The line break that linesOf removed is put back for quoted-printable, where the end of a
    // line carries meaning.
    withCrLf.assign(line).append("\r\n");
    qp.decode(withCrLf);
    binHex.decode(line);
  }
  (void)base64.end();
  (void)qp.end();
  (void)binHex.end();
  // The first line alone decides the scheme, yet it is decoded along with the rest; if no scheme
  // fits, UU decoding is skipped.
  if (!lines.empty()) {
    const UuSchemeChoice choice = chooseUuScheme(lines.front());
    if (choice.status.ok()) {
      UuDecoder uu(choice.scheme);
      uu.begin(sink);
      for (BytesView line : lines) uu.decodeLine(line);
    }
  }
}

// Hands over the data in two halves to test what the encoder carries between calls: 5 bytes go as
// 2 and 3, so a Base64 group of three spans both. `args` are what begin needs besides the sink.
template <class Encoder, class... Args>
Bytes encodeWith(Encoder& encoder, BytesView data, Args... args) {
  Bytes out;
  BufferSink sink(out);
  encoder.begin(sink, args...);
  encoder.encode(data.substr(0, data.size() / 2));
  encoder.encode(data.substr(data.size() / 2));
  encoder.end();
  return out;
}

Bytes decodeLines(TransferDecoder& decoder, BytesView encoded, bool addCrLf) {
  Bytes out;
  BufferSink sink(out);
  decoder.begin(sink);
  Bytes chunk;
  for (BytesView line : linesOf(encoded)) {
    if (addCrLf) {
      decoder.decode(chunk.assign(line).append("\r\n"));
    } else if (!line.empty()) {
      decoder.decode(line);
    }
  }
  // Here the input came from an encoder, so a decoder that reports an error at the end is a
  // failure.
  check(decoder.end().ok());
  return out;
}

void roundTrip(BytesView data) {
  Base64Encoder base64Encoder;
  Base64Decoder base64Decoder;
  check(decodeLines(base64Decoder, encodeWith(base64Encoder, data), false) == data);

  BinHexEncoder binHexEncoder;
  BinHexDecoder binHexDecoder;
  const Bytes binHex =
      encodeWith(binHexEncoder, data, BytesView("f"), static_cast<std::uint32_t>(data.size()));
  check(decodeLines(binHexDecoder, binHex, false) == data);

  // Quoted-printable carries lines: line ends come back as CR LF.
  Bytes expected;
  // Builds the expected text: "a\nb" becomes "a\r\nb\r\n". The CR of a CR LF pair is skipped
  // because its LF adds both, while a lone CR is kept.
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') continue;
    expected += data[i] == '\n' ? BytesView("\r\n") : data.substr(i, 1);
  }
  if (!data.empty() && data.back() != '\n') expected += "\r\n";
  QuotedPrintableEncoder qpEncoder;
  QuotedPrintableDecoder qpDecoder;
  check(decodeLines(qpDecoder, encodeWith(qpEncoder, data), true) == expected);

  UuEncoder uuEncoder(UuScheme::Uuencode);
  const Bytes uu = encodeWith(uuEncoder, data, BytesView("f"));
  Bytes decoded;
  BufferSink sink(decoded);
  UuDecoder uuDecoder(UuScheme::Uuencode);
  uuDecoder.begin(sink);
  const std::vector<BytesView> lines = linesOf(uu);
  // Skips the begin line and the two closing lines. Writing `i + 2` on the left keeps the unsigned
  // size from wrapping when there are fewer than two lines.
  for (std::size_t i = 1; i + 2 < lines.size(); ++i) uuDecoder.decodeLine(lines[i]);
  check(decoded == data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const BytesView input(reinterpret_cast<const char*>(data), size);
  decodeDamaged(input);
  roundTrip(input);
  return 0;
}
