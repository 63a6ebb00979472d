// SPDX-License-Identifier: GPL-3.0-or-later
// Reading address fields. The reading is deliberately forgiving rather than a grammar: mail in
// the wild breaks every rule, and what it yields for broken text is what the lists show.
#include <algorithm>
#include <array>

#include "mime/email_address.h"
#include "text/strings.h"

namespace lettora::mime {
namespace {

constexpr auto npos = std::string_view::npos;

constexpr text::ByteSet kCommentSpecials("()\\");
constexpr text::ByteSet kDomainInBracketsSpecials(".>(");
constexpr text::ByteSet kDomainSpecials(".( ");
constexpr text::ByteSet kAddressSpecials("\"(@>");
constexpr text::ByteSet kNameSpecials("(\"< @\t");
constexpr text::ByteSet kItemWithBracketsSpecials("(\"< \t");
constexpr text::ByteSet kItemSpecials("(\" @\t");
constexpr text::ByteSet kListSpecials(":;(\", \t");
// Blanks outside quotes and comments are kept as they stand, so a walk need not stop at them.
constexpr text::ByteSet kListWalkSpecials(":;(\",");
constexpr text::ByteSet kListCommentSpecials("(\\)");
constexpr text::ByteSet kListQuoteSpecials("\"\\");

// Trimmed of characters up to U+0020 and then of spaces and tabs.
std::string_view trimmed(std::string_view s) {
  return text::trimBlanks(text::trim(s));
}

// The state of reading one address; every step consumes at least one character of `rest`.
struct AddressReader {
  explicit AddressReader(std::string_view text) : rest(text) {}

  std::string_view rest;
  std::string name;
  std::string address;
  bool inAddress = false;
  bool inAngleBrackets = false;
  bool inQuote = false;
  bool afterAt = false;
  int commentDepth = 0;

  void drop(std::size_t count) { rest.remove_prefix(std::min(count, rest.size())); }

  std::size_t nextSpecial() const {
    if (commentDepth > 0) return kCommentSpecials.findFirstIn(rest);
    // Inside quotes the name runs to the last quote: escaped quotes stay as they are.
    if (inQuote) return rest.find_last_of("\"\\");
    if (afterAt)
      return (inAngleBrackets ? kDomainInBracketsSpecials : kDomainSpecials).findFirstIn(rest);
    if (inAddress) return kAddressSpecials.findFirstIn(rest);
    return kNameSpecials.findFirstIn(rest);
  }

  // Handles the special character at `at`; false when the reading ends at once.
  bool step(std::size_t at) {
    const std::string_view before = rest.substr(0, at);
    switch (rest[at]) {
      case ' ':
      case '\t':
        if (at > 0) {
          if (afterAt) {
            address += text::trim(before);
          } else {
            name += rest.substr(0, at + 1);
          }
        }
        drop(at + 1);
        break;
      case '"':
        if (inQuote) {
          (inAngleBrackets ? address : name) += text::trim(before);
          drop(at + 1);
          inQuote = false;
        } else {
          inQuote = true;
          drop(1);
        }
        break;
      case '(':
        // Only text before the outermost comment is kept; comment text never is.
        if (at > 0 && commentDepth == 0) {
          if (inAddress) {
            address += text::trim(before);
          } else {
            name += before;
          }
        }
        drop(at + 1);
        ++commentDepth;
        break;
      case ')':
        drop(at + 1);
        --commentDepth;
        break;
      case '<':
        name += before;
        name = std::string(trimmed(name));
        inAngleBrackets = true;
        inAddress = true;
        drop(at + 1);
        break;
      case '>':
        inAddress = false;
        afterAt = false;
        address += trimmed(before);
        drop(at + 1);
        break;
      case '@':
        afterAt = true;
        if (!inAddress && inAngleBrackets) {
          // An "@" after the bracketed address: the rest belongs to the name.
          name += rest;
          rest = {};
          return false;
        }
        inAddress = true;
        address += rest.substr(0, at + 1);
        drop(at + 1);
        break;
      case '.':
        if (inAngleBrackets) {
          address += trimmed(before);
          address += '.';
          rest = text::trimLeft(rest.substr(at + 1));
        } else {
          address += rest.substr(0, at + 1);
          drop(at + 1);
        }
        break;
      case '\\':
        if (inQuote) {
          std::string& target = inAddress ? address : name;
          target += before;
          if (at + 1 < rest.size()) target += rest[at + 1];
        }
        drop(at + 2);
        break;
    }
    return true;
  }
};

// The bytes for which `holds` is true, as one set.
template <typename Predicate>
constexpr text::ByteSet byteSetWhere(Predicate holds) {
  std::array<char, 256> members{};
  std::size_t count = 0;
  for (int c = 0; c < 256; ++c) {
    if (holds(static_cast<char>(c))) members[count++] = static_cast<char>(c);
  }
  return text::ByteSet(std::string_view(members.data(), count));
}

// Bytes of an address that the reader would drop, trim or take as structure.
constexpr text::ByteSet kPlainAddressBreaks = byteSetWhere([](char c) {
  return text::isControlOrSpace(c) || std::string_view("\"()<>\\").find(c) != npos;
});
// Bytes of a name before "<" that the reader would not keep as they stand.
constexpr text::ByteSet kPlainNameBreaks = byteSetWhere([](char c) {
  return (text::isControlOrSpace(c) && c != ' ') || std::string_view("\"()<>@\\").find(c) != npos;
});

// Words of name characters with single spaces between them: the reader keeps them as they
// stand but for the ends.
bool isPlainName(std::string_view name) {
  return kPlainNameBreaks.findFirstIn(name) == npos && name.find("  ") == npos;
}

// Reads the common forms "a@b", "Name <a@b>" and "\"Quoted, Name\" <a@b>" of a trimmed text in
// one pass, giving what AddressReader gives for them; false for any other text, which is left
// to the reader.
bool readPlainForm(std::string_view text, std::string& name, std::string& address) {
  if (text.back() != '>') {
    if (kPlainAddressBreaks.findFirstIn(text) != npos) return false;
    address = text;
    return true;
  }
  // One pass back from the ">" over a plain address, which must then stand right after "<".
  std::size_t open = text.size() - 1;
  while (open > 0 && !kPlainAddressBreaks.contains(text[open - 1])) --open;
  if (open == 0 || text[--open] != '<') return false;
  const std::string_view bracketed = text.substr(open + 1, text.size() - open - 2);
  std::string_view before = text.substr(0, open);
  if (!before.empty() && before.front() == '"') {
    // Only blanks may stand between the closing quote and "<", and the quoted text must hold
    // no escape: the reader takes the last quote or backslash as the end of the quote.
    const std::size_t close = before.find('"', 1);
    if (close == npos || before.find_first_not_of(' ', close + 1) != npos) return false;
    before = before.substr(1, close - 1);
    if (before.find('\\') != npos) return false;
  } else if (!isPlainName(before)) {
    return false;
  }
  name = trimmed(before);
  address = bracketed;
  return true;
}

}  // namespace

void EmailAddressItem::setText(std::string_view text) {
  m_name.clear();
  m_address.clear();
  AddressReader reader(text::trim(text));
  if (reader.rest.empty() || readPlainForm(reader.rest, m_name, m_address)) return;
  std::size_t at = reader.rest.find('<') != npos ? kItemWithBracketsSpecials.findFirstIn(reader.rest)
                                                 : kItemSpecials.findFirstIn(reader.rest);
  if (at == npos) {
    m_address = reader.rest;
    return;
  }
  bool endedAtOnce = false;
  while (at != npos && !endedAtOnce) {
    endedAtOnce = !reader.step(at);
    at = reader.nextSpecial();
  }
  if (!endedAtOnce && reader.inAddress && !reader.inAngleBrackets) {
    reader.address += trimmed(reader.rest);
  }
  m_name = std::move(reader.name);
  m_address = std::move(reader.address);
}

void EmailAddressList::setEmailAddresses(std::string_view value) {
  m_items.clear();
  if (text::trim(value).empty()) return;
  std::string_view rest = value;
  std::size_t at = kListSpecials.findFirstIn(rest);
  if (at == npos) {
    add().setText(text::trimLeft(value));
    return;
  }
  // Items that read as nothing, such as the "<>" of an empty list, are not kept.
  const auto addUnlessEmpty = [this](std::string_view itemText) {
    EmailAddressItem item;
    item.setText(itemText);
    if (!item.showsNothing()) m_items.push_back(std::move(item));
  };
  // The item under way is the text from `itemBegin` to where the walk stands: every step keeps
  // what it passes but a group name and the separators. A piece of blanks before a ";" is
  // dropped with it, which the trimming of every item would do anyway.
  std::size_t itemBegin = 0;
  const auto walked = [&] { return static_cast<std::size_t>(rest.data() - value.data()); };
  const auto itemTo = [&](std::size_t end) { return value.substr(itemBegin, end - itemBegin); };
  bool inQuote = false;
  int commentDepth = 0;
  while (at != npos) {
    const char special = rest[at];
    switch (special) {
      case ',':
        addUnlessEmpty(itemTo(walked() + at));
        rest.remove_prefix(at + 1);
        itemBegin = walked();
        break;
      case ':':
        // A group name: dropped, the members are read as ordinary items.
        rest.remove_prefix(at + 1);
        itemBegin = walked();
        break;
      case ';': {
        const std::string_view item = itemTo(walked() + at);
        if (!text::trim(item).empty()) add().setText(text::trimLeft(item));
        rest.remove_prefix(at + 1);
        itemBegin = walked();
        break;
      }
      case '\\':
        rest.remove_prefix(std::min(at + 2, rest.size()));
        break;
      default:  // quote, parentheses
        rest.remove_prefix(at + 1);
        if (special == '"') inQuote = !inQuote;
        if (special == '(') ++commentDepth;
        if (special == ')') --commentDepth;
        break;
    }
    at = commentDepth > 0 ? kListCommentSpecials.findFirstIn(rest)
         : inQuote        ? kListQuoteSpecials.findFirstIn(rest)
                          : kListWalkSpecials.findFirstIn(rest);
  }
  const std::string_view item = itemTo(value.size());
  if (text::trim(item).empty()) return;
  addUnlessEmpty(text::trimLeft(item));
}

}  // namespace lettora::mime
