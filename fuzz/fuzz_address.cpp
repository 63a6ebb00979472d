// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the address readers with arbitrary bytes: the list reader with names decoded, the
// one-address reader, and the display and written forms of what they produce. Decoded names
// and addresses must always be valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "mime/email_address.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lettora;
  const BytesView input(reinterpret_cast<const char*>(data), size);
  mime::EmailAddressList list = mime::decodeAddressNames(input);
  for (const mime::EmailAddressItem& item : list) {
    if (!text::isValidUtf8(item.name()) || !text::isValidUtf8(item.address())) std::abort();
    item.user();
    item.domain();
  }
  if (!text::isValidUtf8(list.emailAddresses())) std::abort();
  list.nameUnnamedItemsByAddress();
  list.writtenForm('Q', "utf-8");

  mime::EmailAddressItem sender;
  sender.setText(input);
  sender.text();
  sender.writtenForm('B', "iso-8859-1");
  return 0;
}
