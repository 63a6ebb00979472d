// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lettora::mime {

// Which characters end an unquoted parameter value and force quoting when one is written.
// Every type includes the control characters U+0000..U+0020 and U+007F.
enum class HeaderQuoting {
  Plain,   // nothing more
  Rfc822,  // ( ) < > @ , ; : \ " . /
  Mime,    // ( ) < > @ , ; : \ " / [ ] ? =
  Http,    // ( ) < > @ , ; : \ " / [ ] ? = { }
};

bool isParameterSpecial(char c, HeaderQuoting quoting);

}  // namespace lettora::mime
