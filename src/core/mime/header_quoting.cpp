// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/header_quoting.h"

#include <string_view>

namespace lettora::mime {

bool isParameterSpecial(char c, HeaderQuoting quoting) {
  // Unsigned, so that bytes from 0x80 up do not pass for control characters. The test before the
  // switch holds for every type, Plain included.
  const auto byte = static_cast<unsigned char>(c);
  if (byte <= 0x20 || byte == 0x7F) return true;
  std::string_view further;
  switch (quoting) {
    case HeaderQuoting::Plain:
      return false;
    case HeaderQuoting::Rfc822:
      further = "()<>@,;:\\\"./";
      break;
    case HeaderQuoting::Mime:
      further = "()<>@,;:\\\"/[]?=";
      break;
    case HeaderQuoting::Http:
      further = "()<>@,;:\\\"/[]?={}";
      break;
  }
  // The lists differ both ways: a.txt needs quotes with Rfc822 but not with Mime, a=b the reverse.
  return further.find(c) != std::string_view::npos;
}

}  // namespace lettora::mime
