// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

#include "mime/codecs/byte_sink.h"

namespace lettora::mime {

// The output of the message writer: bytes into a stream, lines ended with CR LF. The transfer
// encoders write into it directly. A stored message is no SMTP stream, so a line that starts
// with "." is written as it is.
class LineSink final : public ByteSink {
 public:
  explicit LineSink(std::ostream& out) : m_out(out) {}

  void write(BytesView bytes) override {
    m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void writeLine(BytesView line = {}) {
    write(line);
    write("\r\n");
  }

 private:
  std::ostream& m_out;
};

}  // namespace lettora::mime
