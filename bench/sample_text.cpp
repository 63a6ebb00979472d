// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_text.h"

#include <array>
#include <cctype>
#include <cmath>

namespace lettora::bench {

// Generates repeatable words, prose, HTML and people from a seeded generator. Every choice is
// drawn from the Random passed in and moves its state on, so an added, dropped or reordered draw
// changes what is generated after it. randomWord() feeds paragraph() and shortPhrase(), and
// paragraph() feeds both the plain and the HTML prose. next() steps the state by a constant and
// mixes a copy of it, relying on unsigned arithmetic that wraps at 64 bits.
std::uint64_t Random::next() {
  std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::size_t Random::logBetween(std::size_t low, std::size_t high) {
  // A double holds 53 bits exactly, so the top 53 bits of the draw give a unit in [0, 1).
  const double unit = static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
  // Interpolates between the logarithms: low 1, high 10000 and unit 0.5 give about 100. low must
  // be above 0, as it is divided by and its logarithm taken.
  const double value = std::exp(std::log(double(low)) + unit * std::log(double(high) / low));
  // Truncation and rounding can land just outside the range, hence the clamp.
  return std::min(high, std::max(low, static_cast<std::size_t>(value)));
}

std::string Random::bytes(std::size_t count) {
  std::string result(count, '\0');
  for (std::size_t i = 0; i < count; i += 8) {
    // One draw fills eight bytes, lowest byte first by shifting, so the result does not depend on
    // the machine's byte order. A count of 10 takes two draws and drops six bytes of the second.
    std::uint64_t word = next();
    for (std::size_t j = i; j < count && j < i + 8; ++j, word >>= 8) {
      result[j] = static_cast<char>(word & 0xFF);
    }
  }
  return result;
}

namespace {

// "the" is listed twice and so comes up twice as often as the other words.
constexpr std::array<std::string_view, 64> kEnglish = {
    "the",      "meeting",  "report",  "please",   "attached", "find",    "budget", "of",
    "and",      "to",       "we",      "will",     "have",     "project", "next",   "week",
    "on",       "Monday",   "thanks",  "for",      "your",     "reply",   "about",  "the",
    "schedule", "is",       "a",       "draft",    "version",  "with",    "some",   "changes",
    "that",     "our",      "team",    "made",     "after",    "review",  "can",    "you",
    "send",     "me",       "figures", "from",     "last",     "quarter", "before", "Friday",
    "in",       "office",   "invoice", "customer", "delivery", "order",   "number", "should",
    "arrive",   "tomorrow", "morning", "regards",  "question", "minutes", "agenda", "update"};
constexpr std::array<std::string_view, 24> kLatin1 = {
    "Grüße",  "für",     "Übersicht", "Besprechung", "nächste", "Woche",   "Änderung", "bitte",
    "été",    "réunion", "déjà",      "à",           "très",    "garçon",  "façade",   "reçu",
    "mañana", "año",     "señor",     "información", "São",     "coração", "Ørsted",   "Åsa"};
constexpr std::array<std::string_view, 16> kBeyondLatin1 = {
    "příloha", "schůzka", "děkuji",  "zpráva",  "Καλημέρα", "συνάντηση", "ευχαριστώ", "αύριο",
    "Привет",  "отчёт",   "встреча", "спасибо", "завтра",   "Łódź",      "œuvre",     "€"};

std::string_view randomWord(Random& random, Language language) {
  // Latin1 text takes about 12 words in 100 from kLatin1; Mixed text splits those about evenly
  // between the two tables. For Ascii the && skips the percentage draw altogether.
  if (language != Language::Ascii && random.percent(12)) {
    if (language == Language::Mixed && random.percent(50)) {
      return random.pick(std::span<const std::string_view>(kBeyondLatin1));
    }
    return random.pick(std::span<const std::string_view>(kLatin1));
  }
  return random.pick(std::span<const std::string_view>(kEnglish));
}

// Display columns of UTF-8 text: every byte that does not continue a character.
std::size_t columns(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// One paragraph of sentences, wrapped at 72 columns.
std::string paragraph(Random& random, Language language) {
  std::string result;
  std::size_t lineColumns = 0;
  const std::size_t sentences = random.between(1, 5);
  for (std::size_t s = 0; s < sentences; ++s) {
    const std::size_t words = random.between(4, 16);
    for (std::size_t w = 0; w < words; ++w) {
      std::string word(randomWord(random, language));
      // Only a to z is capitalised. A word such as "été" starts with a byte outside that range and
      // stays as it is.
      if (w == 0 && word[0] >= 'a' && word[0] <= 'z') word[0] = char(word[0] - 'a' + 'A');
      if (w + 1 == words) word += random.percent(15) ? "?" : ".";
      // Wrapping goes by columns, not bytes: "Grüße" has 7 bytes but 5 columns.
      const std::size_t width = columns(word);
      // The 1 is the joining space: after 66 columns a word of 5 still fits (72), one of 6 starts
      // a new line. lineColumns carries over between sentences, so they run on in the same line.
      if (lineColumns > 0 && lineColumns + 1 + width > 72) {
        result += '\n';
        lineColumns = 0;
      } else if (lineColumns > 0) {
        result += ' ';
        ++lineColumns;
      }
      result += word;
      lineColumns += width;
    }
  }
  return result + '\n';
}

}  // namespace

std::string proseText(Random& random, Language language, std::size_t size) {
  std::string result;
  // Paragraphs are never cut, so the text usually ends somewhat past size; a size of 0 gives an
  // empty text.
  while (result.size() < size) {
    // The previous paragraph already ended its line, so this adds the empty line between the two.
    if (!result.empty()) result += '\n';
    if (random.percent(10)) {
      // A quoted earlier message, as replies carry.
      std::string quoted = paragraph(random, language);
      result += "> ";
      // Leaves out the final line break, which would otherwise be followed by a stray "> "; it is
      // added back after the loop.
      for (std::size_t i = 0; i + 1 < quoted.size(); ++i) {
        result += quoted[i];
        if (quoted[i] == '\n') result += "> ";
      }
      result += '\n';
    } else {
      result += paragraph(random, language);
    }
  }
  return result;
}

std::string proseHtml(Random& random, Language language, std::size_t size) {
  std::string result =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n"
      "<HTML><HEAD>\n<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\n"
      "<STYLE></STYLE>\n</HEAD>\n<BODY bgColor=#ffffff>\n";
  while (result.size() < size) {
    result += "<DIV><FONT face=Arial size=2>";
    std::string text = paragraph(random, language);
    // Drops the line break that paragraph() ends with, so the closing tags follow the last word
    // directly. The word tables hold no markup characters, so the text needs no escaping.
    text.pop_back();
    if (random.percent(20)) text += " <A href=\"http://www.example.com/docs/page.html\">link</A>";
    if (random.percent(15)) text = "<B>" + text + "</B>";
    result += text + "</FONT></DIV>\n<DIV>&nbsp;</DIV>\n";
  }
  return result + "</BODY></HTML>\n";
}

std::string shortPhrase(Random& random, Language language, std::size_t words) {
  std::string result;
  for (std::size_t i = 0; i < words; ++i) {
    if (i > 0) result += ' ';
    result += randomWord(random, language);
  }
  return result;
}

Person randomPerson(Random& random) {
  static constexpr std::array<std::string_view, 12> first = {"Anna",  "Peter", "Jürgen", "François",
                                                             "María", "John",  "Søren",  "Zoë",
                                                             "Jiří",  "Ελένη", "Ольга",  "Mark"};
  static constexpr std::array<std::string_view, 12> last = {
      "Smith", "Müller",  "Dubois",       "García",  "Novák",   "Jensen",
      "Brown", "Łukasik", "Papadopoulos", "Ivanova", "O'Brien", "Weiß"};
  static constexpr std::array<std::string_view, 6> domains = {
      "example.com",      "example.org", "mail.example.net",
      "corp.example.com", "example.de",  "example.fr"};
  const std::size_t f = random.below(first.size());
  const std::size_t l = random.below(last.size());
  // The address keeps the ASCII letters of the initial and the family name.
  std::string address;
  const auto asciiLower = [&address](std::string_view text) {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      // Bytes of multi-byte letters are dropped, not transliterated: "Jürgen" and "Müller" give
      // "j.mller".
      if (std::isalpha(byte) && byte < 0x80) address += static_cast<char>(std::tolower(byte));
    }
  };
  // This takes one byte, not one letter. For "Ольга" that byte is not ASCII, so there is no
  // initial and no dot.
  asciiLower(first[f].substr(0, 1));
  if (!address.empty()) address += '.';
  asciiLower(last[l]);
  if (address.size() < 3) address.assign("user").append(std::to_string(random.below(1000)));
  address += '@';
  address += random.pick(std::span<const std::string_view>(domains));
  Person person;
  // About 15 people in 100 get an address without a name, which leaves Person::name empty.
  if (!random.percent(15)) person.name.append(first[f]).append(" ").append(last[l]);
  person.address = address;
  return person;
}

}  // namespace lettora::bench
