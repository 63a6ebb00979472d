// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "mime/codecs/transfer_decoder.h"

namespace lettora::mime {

// Quoted-printable decoding, each chunk on its own (the body reader feeds one line with its
// CR LF at a time). Trailing spaces and tabs are removed first, keeping the CR and LF among
// them. After "=", up to two hexadecimal digits of either case give a byte; "=" without a digit
// is dropped together with up to two CR or LF bytes that follow (a soft line break, or an "="
// at the very end of the chunk). An escaped space directly followed by CR or LF becomes space,
// CR, LF, the CR and LF (up to two) being skipped.
class QuotedPrintableDecoder final : public TransferDecoder {
 public:
  void begin(ByteSink& sink) override { m_sink = &sink; }
  void decode(BytesView chunk) override;
  DecodeStatus end() override { return {}; }

 private:
  ByteSink* m_sink = nullptr;
  Bytes m_stripped;
  Bytes m_decoded;
};

// Quoted-printable encoding of content read as lines split at LF (a CR before the LF goes).
// "!" to "~" except "=" stand for themselves, but a "." that would start an output line is
// written "=2E"; a space or tab stands for itself unless it ends its line; every other byte is
// "=" and two upper-case hexadecimal digits. Whenever an output line has reached 70 characters
// the soft break "=" CR LF follows. Each line ends with CR LF.
class QuotedPrintableEncoder {
 public:
  static constexpr std::size_t kSoftBreakColumn = 70;

  void begin(ByteSink& sink);
  void encode(BytesView bytes);
  // Ends a last line that had no LF.
  void end();

 private:
  void put(unsigned char c, bool endsLine);
  void releaseHeld();
  void endLine();

  ByteSink* m_sink = nullptr;
  Bytes m_encoded;
  std::size_t m_column = 0;
  bool m_lineOpen = false;
  // A space or tab, then a CR, or either alone, whose treatment depends on whether the line
  // ends after them; they may wait across calls of encode().
  char m_held[2] = {};
  std::size_t m_heldSize = 0;
};

}  // namespace lettora::mime
