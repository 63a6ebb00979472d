// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/bytes.h"

namespace lettora::mime {

// One address of an address field: the address itself ("local@domain", may be empty) and the
// display name (may be empty), both UTF-8 text. Raw header bytes become text first, through
// decodeAddressNames or text::decodeUtf8OrWindows1252.
class EmailAddressItem {
 public:
  EmailAddressItem() = default;
  EmailAddressItem(std::string name, std::string address)
      : m_name(std::move(name)), m_address(std::move(address)) {}

  const std::string& name() const { return m_name; }
  const std::string& address() const { return m_address; }
  void setName(std::string name) { m_name = std::move(name); }
  void setAddress(std::string address) { m_address = std::move(address); }

  // The address before / after its last "@"; empty when it has no "@".
  std::string_view user() const;
  std::string_view domain() const;

  // The display form, such as: John Smith <john@domain>, "Smith, John" <js@domain>, info@domain
  std::string text() const;
  void appendText(std::string& out) const;
  // Whether text() trims to nothing or to "<>".
  bool showsNothing() const;
  // Replaces name and address by those read from one address text. The reading is forgiving:
  // any text gives some name and address.
  void setText(std::string_view text);

  // The form written into a saved message; names outside printable ASCII become encoded words
  // in `charset` with the encoding letter 'B', 'Q' or '8'.
  Bytes writtenForm(char encoding, std::string_view charset) const;

  friend bool operator==(const EmailAddressItem&, const EmailAddressItem&) = default;

 private:
  std::string m_name;
  std::string m_address;
};

// The addresses of one address field, in order.
class EmailAddressList {
 public:
  using Items = std::vector<EmailAddressItem>;

  const Items& items() const { return m_items; }
  std::size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  const EmailAddressItem& operator[](std::size_t index) const { return m_items[index]; }
  EmailAddressItem& operator[](std::size_t index) { return m_items[index]; }
  Items::const_iterator begin() const { return m_items.begin(); }
  Items::const_iterator end() const { return m_items.end(); }
  Items::iterator begin() { return m_items.begin(); }
  Items::iterator end() { return m_items.end(); }

  EmailAddressItem& add(EmailAddressItem item = {});
  void clear() { m_items.clear(); }

  // The display forms of all items joined with ", ".
  std::string emailAddresses() const;
  // Replaces the items by those of a whole field value; group names are dropped and their
  // members read as ordinary items.
  void setEmailAddresses(std::string_view value);

  // The written forms of all items joined with ", ".
  Bytes writtenForm(char encoding, std::string_view charset) const;
  // Gives every item without a name its address as name, as the From field is written.
  void nameUnnamedItemsByAddress();

  friend bool operator==(const EmailAddressList&, const EmailAddressList&) = default;

 private:
  Items m_items;
};

// The items of a raw address field value (From, To, Cc, Bcc, Reply-To) with encoded words in the
// names decoded; a name that then starts with a double quote is cut to the quoted text.
// Addresses with 8-bit bytes are read as UTF-8 when valid, else as windows-1252.
EmailAddressList decodeAddressNames(BytesView value);

}  // namespace lettora::mime
