// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace lettora::cli {

// Text for a terminal: every control character that mail may carry (C0 controls but line feed
// and tab, DEL, and the C1 controls U+0080 to U+009F) is written as a visible escape, "\x1B"
// or "\u009B", so that no escape sequence from a message can clear, retitle or reprogram the
// user's terminal.
std::string visibleText(std::string text);

// A stream buffer that writes everything through visibleText to another one. It keeps no
// buffer of its own, so that writes to the target around it stay in order.
class VisibleTextBuffer final : public std::streambuf {
 public:
  explicit VisibleTextBuffer(std::streambuf* target) : m_target(target) {}
  ~VisibleTextBuffer() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize count) override;
  int sync() override;

 private:
  void put(char c);

  std::streambuf* m_target;
  bool m_afterC2 = false;  // the lead byte of a possible C1 control is held back
};

// Sends a stream through a VisibleTextBuffer while it lives.
class VisibleStream {
 public:
  explicit VisibleStream(std::ostream& stream)
      : m_stream(stream), m_buffer(stream.rdbuf()), m_previous(stream.rdbuf(&m_buffer)) {}
  ~VisibleStream() { m_stream.rdbuf(m_previous); }
  VisibleStream(const VisibleStream&) = delete;
  VisibleStream& operator=(const VisibleStream&) = delete;

 private:
  std::ostream& m_stream;
  VisibleTextBuffer m_buffer;
  std::streambuf* m_previous;
};

}  // namespace lettora::cli
