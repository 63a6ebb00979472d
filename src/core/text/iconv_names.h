// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lettora::text {

// The glibc iconv converter that reads and writes a Windows code page; nullptr when glibc has
// none that matches it.
const char* iconvNameForCodePage(int codePage);

}  // namespace lettora::text
