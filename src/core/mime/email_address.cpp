// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/email_address.h"

#include <algorithm>

#include "mime/encoded_words.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::mime {
namespace {

// Turns mail addresses into display text and into the form saved in a message, and reads raw field
// values into items. For reading, decodeAddressNames has the list split the raw value first and
// then decodes each item in place. For output, the list joins what its items produce: appendText
// quotes a name only where its characters require it, while writtenForm quotes or encodes every
// name that is not empty.
constexpr text::ByteSet kAtomChars(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&'*+-/=?_`{}|~");

bool isAtomChar(char c) {
  return kAtomChars.contains(c);
}

bool isNameChar(char c) {
  return c == ' ' || isAtomChar(c);
}

// Characters that make a word of a written display name an encoded word.
constexpr std::string_view kNameSpecials = "()[]<>:;.,@\\\"";

// Appends `s` between double quotes, with a backslash before every backslash and double quote.
void appendQuoted(std::string& out, std::string_view s) {
  constexpr text::ByteSet kEscaped("\\\"");
  out += '"';
  // Each round copies the text up to the next special character, escapes it and moves past it, so
  // the same character is not found twice: a"b becomes "a\"b".
  for (std::size_t escape = kEscaped.findFirstIn(s); escape != std::string_view::npos;
       escape = kEscaped.findFirstIn(s)) {
    out += s.substr(0, escape);
    out += '\\';
    out += s[escape];
    s.remove_prefix(escape + 1);
  }
  out += s;
  out += '"';
}

std::string quoted(std::string_view s) {
  std::string out;
  appendQuoted(out, s);
  return out;
}

std::size_t lastAt(std::string_view address) {
  return address.rfind('@');
}

// Appends the address as displayed: in angle brackets beside a name, and with a local part
// that is not a dot-atom put in quotes.
void appendAddressForm(std::string& out, std::string_view name, std::string_view address) {
  if (address.empty()) {
    if (!name.empty()) out += "<>";
    return;
  }
  // Without an "@" the position is npos, which is cut to the size: the whole address is then the
  // local part and the domain is empty. Otherwise `domain` keeps its "@".
  const std::size_t at = std::min(lastAt(address), address.size());
  const std::string_view local = address.substr(0, at);
  const std::string_view domain = address.substr(at);
  const auto firstOther = std::find_if_not(local.begin(), local.end(), isAtomChar);
  if (firstOther == local.end() || *firstOther == '.') {
    if (name.empty()) {
      out += address;
    } else {
      out += '<';
      out += address;
      out += '>';
    }
    return;
  }
  out += '<';
  appendQuoted(out, local);
  out += domain;
  out += '>';
}

}  // namespace

std::string_view EmailAddressItem::user() const {
  // The last "@" divides the address, so a@b@c has the user a@b and the domain c. The result is a
  // view into m_address and must not be used after the address changes.
  const std::size_t at = lastAt(m_address);
  return at == std::string::npos ? std::string_view() : std::string_view(m_address).substr(0, at);
}

std::string_view EmailAddressItem::domain() const {
  const std::size_t at = lastAt(m_address);
  return at == std::string::npos ? std::string_view() : std::string_view(m_address).substr(at + 1);
}

std::string EmailAddressItem::text() const {
  std::string out;
  appendText(out);
  return out;
}

void EmailAddressItem::appendText(std::string& out) const {
  if (m_name.empty() || text::equalsIgnoreCase(m_name, m_address)) {
    appendAddressForm(out, m_name, m_address);
    return;
  }
  // A dot, a comma or a non-ASCII byte is not a name character, so J. Smith is shown in quotes and
  // John Smith is not.
  if (std::all_of(m_name.begin(), m_name.end(), isNameChar)) {
    out += m_name;
  } else {
    appendQuoted(out, m_name);
  }
  out += ' ';
  appendAddressForm(out, m_name, m_address);
}

bool EmailAddressItem::showsNothing() const {
  // With an address the display form always shows it; without one it is the name and "<>".
  return m_address.empty() && m_name.find_first_not_of(' ') == std::string::npos;
}

Bytes EmailAddressItem::writtenForm(char encoding, std::string_view charset) const {
  if (m_name.empty()) return m_address;
  // Accepts 0x20 to 0x7E; a tab or other control character sends the name to encodeHeaderText just
  // as a non-ASCII byte does.
  const bool plainAscii = std::all_of(m_name.begin(), m_name.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
  });
  const Bytes name =
      plainAscii ? quoted(m_name) : encodeHeaderText(m_name, kNameSpecials, encoding, charset);
  return name + " <" + m_address + ">";
}

EmailAddressItem& EmailAddressList::add(EmailAddressItem item) {
  // The returned reference holds only until the list grows again, as the vector may then move its
  // items.
  return m_items.emplace_back(std::move(item));
}

std::string EmailAddressList::emailAddresses() const {
  std::string out;
  for (const EmailAddressItem& item : m_items) {
    // Tests the text so far, not the position, so items at the front that display as nothing leave
    // no leading separator.
    if (!out.empty()) out += ", ";
    item.appendText(out);
  }
  return out;
}

Bytes EmailAddressList::writtenForm(char encoding, std::string_view charset) const {
  Bytes out;
  for (const EmailAddressItem& item : m_items) {
    if (!out.empty()) out += ", ";
    out += item.writtenForm(encoding, charset);
  }
  return out;
}

void EmailAddressList::nameUnnamedItemsByAddress() {
  for (EmailAddressItem& item : m_items) {
    // An item a@b is then written as "a@b" <a@b> instead of the bare address.
    if (item.name().empty()) item.setName(item.address());
  }
}

EmailAddressList decodeAddressNames(BytesView value) {
  EmailAddressList list;
  // Splitting comes before decoding, so a comma that appears only once an encoded word is decoded
  // cannot divide an item.
  list.setEmailAddresses(value);
  for (EmailAddressItem& item : list) {
    // Names and addresses that are already their own text, most of them, stay as they are.
    const std::string& raw = item.name();
    if (raw.find("=?") != std::string::npos || !text::isValidUtf8(raw) ||
        (!raw.empty() && raw.front() == '"')) {
      std::string name = decodeEncodedWords(raw);
      if (!name.empty() && name.front() == '"') {
        name.erase(0, 1);
        // With no closing quote, find gives npos and the rest of the name is kept whole.
        name.resize(std::min(name.find('"'), name.size()));
      }
      item.setName(std::move(name));
    }
    if (!text::isValidUtf8(item.address()))
      item.setAddress(text::decodeUtf8OrWindows1252(item.address()));
  }
  return list;
}

}  // namespace lettora::mime
