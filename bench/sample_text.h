// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lettora::bench {

// A small generator with a fixed algorithm (SplitMix64), so that a seed gives the same corpus
// on every machine and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : m_state(seed) {}

  std::uint64_t next();
  // 0 <= result < bound (bound > 0).
  std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
  std::size_t between(std::size_t low, std::size_t high) { return low + below(high - low + 1); }
  // About log-uniform in [low, high]: many small values, a few large ones.
  std::size_t logBetween(std::size_t low, std::size_t high);
  bool percent(unsigned chance) { return below(100) < chance; }
  template <typename T>
  const T& pick(std::span<const T> items) {
    return items[below(items.size())];
  }
  std::string bytes(std::size_t count);

 private:
  std::uint64_t m_state;
};

// The language of generated prose. Latin1 text only uses letters that ISO-8859-1 has;
// Mixed text also has Czech, Greek and Cyrillic words, so it needs UTF-8.
enum class Language { Ascii, Latin1, Mixed };

// UTF-8 prose of about `size` bytes in paragraphs of lines of at most 72 columns, "\n" ended.
std::string proseText(Random& random, Language language, std::size_t size);
// The same prose as an HTML document of the kind mail programs write.
std::string proseHtml(Random& random, Language language, std::size_t size);
// A few words, for subjects and file names.
std::string shortPhrase(Random& random, Language language, std::size_t words);

struct Person {
  std::string name;  // UTF-8, may be empty
  std::string address;
};
Person randomPerson(Random& random);

}  // namespace lettora::bench
