// SPDX-License-Identifier: GPL-3.0-or-later
#include "filter_mbox.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace lettora::bench {
namespace {

// splitmix64: a deterministic stream of numbers from one seed.
class Random {
 public:
  // Unsigned arithmetic wraps modulo 2^64, so every seed is usable; seed 0 starts the state at 1.
  explicit Random(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}

  // The state only advances by a fixed step. The mixing works on the copy `z` and never feeds back
  // into the state.
  std::uint64_t next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1; `n` must not be 0. Each call uses up one number, so an added or removed call
  // changes everything drawn after it.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

 private:
  std::uint64_t m_state;
};

// Eight of the 24 words hold non-ASCII letters, so the quoted-printable bodies contain escapes as
// well as plain text. Sizes are in bytes, not letters.
constexpr std::array<std::string_view, 24> kWords = {
    "report", "meeting", "budget", "quarter", "project", "review",  "schedule", "invoice",
    "team",   "update",  "draft",  "figures", "agenda",  "minutes", "proposal", "contract",
    "Grüße",  "Straße",  "naïve",  "café",    "señor",   "déjà",    "Zürich",   "Ærø"};

// Puts single spaces between the words and none at the end; 0 words give an empty string and draw
// nothing.
std::string sentence(Random& random, std::size_t words) {
  std::string text;
  for (std::size_t i = 0; i < words; ++i) {
    if (i > 0) text += ' ';
    text += kWords[random.below(kWords.size())];
  }
  return text;
}

// Lines of about 70 characters up to `bytes`.
std::string paragraphs(Random& random, std::size_t bytes) {
  // The size is tested only between lines of 8 to 11 words, so the text ends with a whole line and
  // can pass `bytes` by part of one.
  std::string text;
  while (text.size() < bytes) text += sentence(random, 8 + random.below(4)) + ".\n";
  return text;
}

// Keeps each LF as a hard line break and writes "=" and bytes from 0x80 up as three characters:
// "é", bytes C3 A9, becomes "=C3=A9".
std::string quotedPrintable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t lineLength = 0;
  for (const char c : text) {
    if (c == '\n') {
      out += '\n';
      lineLength = 0;
      continue;
    }
    // Where char is signed, a non-ASCII byte is negative: it would fail the test against 0x80 and
    // give a wrong index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    // Tested before a character is added: a line at 71 can still take a three-character escape,
    // reaching 74, and the soft break's "=" makes 75, within the limit of 76.
    if (lineLength >= 72) {
      out += "=\n";
      lineLength = 0;
    }
    if (byte >= 0x80 || c == '=') {
      out += '=';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
      lineLength += 3;
    } else {
      out += c;
      ++lineLength;
    }
  }
  return out;
}

// `bytes` counts decoded bytes, 57 to a line of 76 characters, rounded up to whole lines: 100
// gives two lines, or 114 bytes. Full lines need no "=" padding, so random letters of the alphabet
// are already valid base64.
std::string base64Lines(Random& random, std::size_t bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t written = 0; written < bytes; written += 57) {
    for (int i = 0; i < 76; ++i) out += kAlphabet[random.below(64)];
    out += '\n';
  }
  return out;
}

// Ends without the blank line, so that the caller can still add MIME fields. Minutes run from 10
// to 59 and need no zero padding.
std::string header(Random& random, std::uint64_t index) {
  const std::size_t sender = random.below(500);
  return "From: Sender " + std::to_string(sender) + " <sender" + std::to_string(sender) +
         "@example.com>\nTo: team" + std::to_string(random.below(40)) +
         "@example.org\nSubject: " + sentence(random, 4) + " " + std::to_string(index) +
         "\nDate: Tue, 5 Jan 2021 10:" + std::to_string(10 + random.below(50)) +
         ":00 +0100\nMessage-ID: <" + std::to_string(index) + "@bench.example>\n" +
         "Received: from relay" + std::to_string(random.below(9)) + ".example.net\n";
}

}  // namespace

std::string filterMailboxMessage(std::uint64_t index) {
  Random random(index);
  std::string text = header(random, index);
  // Of 20 equally likely values, 8 give plain text, 5 quoted-printable, 4 multipart/alternative
  // and 3 an attachment.
  const std::size_t kind = random.below(20);
  const std::size_t bodyBytes = 2000 + random.below(18000);
  if (kind < 8) {
    text += "\n" + paragraphs(random, bodyBytes);
  } else if (kind < 13) {
    text +=
        "MIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n"
        "Content-Transfer-Encoding: quoted-printable\n\n" +
        quotedPrintable(paragraphs(random, bodyBytes));
  } else if (kind < 17) {
    // Made once, so that both alternatives carry the same text. It ends with LF, which puts the
    // next boundary at the start of a line.
    const std::string plain = paragraphs(random, bodyBytes);
    text +=
        "MIME-Version: 1.0\nContent-Type: multipart/alternative; boundary=\"alt\"\n\n"
        "--alt\nContent-Type: text/plain; charset=utf-8\n"
        "Content-Transfer-Encoding: quoted-printable\n\n" +
        quotedPrintable(plain) +
        "--alt\nContent-Type: text/html; charset=utf-8\n"
        "Content-Transfer-Encoding: quoted-printable\n\n" +
        quotedPrintable("<html><body><p>" + plain + "</p></body></html>\n") + "--alt--\n";
  } else {
    text +=
        "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"mix\"\n\n"
        "--mix\nContent-Type: text/plain; charset=utf-8\n\n" +
        paragraphs(random, bodyBytes / 4) +
        "--mix\nContent-Type: application/pdf; name=\"scan.pdf\"\n"
        "Content-Disposition: attachment; filename=\"scan.pdf\"\n"
        "Content-Transfer-Encoding: base64\n\n" +
        base64Lines(random, 20000 + random.below(280000)) + "--mix--\n";
  }
  return text;
}

std::uint64_t writeFilterMailbox(const std::filesystem::path& file, std::uintmax_t totalBytes) {
  // Binary mode keeps LF as one byte everywhere, so `written` matches the size of the file.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot create " + file.string());
  std::uintmax_t written = 0;
  std::uint64_t messages = 0;
  while (written < totalBytes) {
    // The count so far serves as the index, from 0. The added LF leaves a blank line before the
    // next "From " line.
    const std::string message =
        "From - Tue Jan  5 10:00:00 2021\nX-Mozilla-Status: 0001\nX-Mozilla-Status2: 00000000\n" +
        filterMailboxMessage(messages) + "\n";
    out.write(message.data(), static_cast<std::streamsize>(message.size()));
    written += message.size();
    ++messages;
  }
  // Closing flushes the buffer, and a failed write leaves the stream in its failed state, so the
  // one check below covers the whole loop.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return messages;
}

}  // namespace lettora::bench
