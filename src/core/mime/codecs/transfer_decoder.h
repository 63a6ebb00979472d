// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "mime/codecs/byte_sink.h"

namespace lettora::mime {

// The outcome of decoding a block that damage can make undecodable as a whole. A damaged block
// never stops a message from opening: on failure the caller keeps the undecoded text and goes
// on, and may show message() to the user.
class DecodeStatus {
 public:
  DecodeStatus() = default;
  static DecodeStatus failed(std::string_view message) { return DecodeStatus(message); }

  bool ok() const { return m_failure.empty(); }
  // The user-readable reason; empty on success. Refers to a text with static lifetime.
  std::string_view message() const { return m_failure; }

 private:
  explicit DecodeStatus(std::string_view failure) : m_failure(failure) {}
  std::string_view m_failure;
};

// A content transfer decoder fed chunk by chunk, in the order begin, decode..., end.
// begin() forgets everything of a previous run, so one decoder serves many parts.
class TransferDecoder {
 public:
  virtual ~TransferDecoder() = default;
  virtual void begin(ByteSink& sink) = 0;
  virtual void decode(BytesView chunk) = 0;
  // Writes what is still held back.
  [[nodiscard]] virtual DecodeStatus end() = 0;
};

}  // namespace lettora::mime
