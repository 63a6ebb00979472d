// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/header_encoding.h"

#include <clocale>
#include <cstdlib>

#include "text/strings.h"

namespace lettora::mime {
namespace {

// The locale name that decides the language: the one set with setlocale, or, while the
// process still runs in the "C" locale, the one the environment asks for.
std::string_view processLocaleName() {
  const char* set = std::setlocale(LC_MESSAGES, nullptr);
  if (set != nullptr && std::string_view(set) != "C" && std::string_view(set) != "POSIX") {
    return set;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

HeaderEncoding headerEncodingForLocale(std::string_view localeName) {
  // language[_territory][.codeset][@modifier]
  const std::string_view withoutCodeset = localeName.substr(0, localeName.find_first_of(".@"));
  const std::size_t underscore = withoutCodeset.find('_');
  const std::string language = text::toLowerAscii(withoutCodeset.substr(0, underscore));
  const std::string territory = underscore == std::string_view::npos
                                    ? std::string()
                                    : text::toLowerAscii(withoutCodeset.substr(underscore + 1));

  if (language == "zh") {
    const bool traditional = territory == "tw" || territory == "hk" || territory == "mo";
    return {'B', traditional ? "Big5" : "GB2312"};
  }
  if (language == "ja") return {'B', "ISO-2022-JP"};
  if (language == "ko") return {'B', "csEUCKR"};
  if (language == "ru") return {'B', "KOI8-R"};
  if (language == "uk") return {'B', "windows-1251"};
  return {'B', "UTF-8"};
}

HeaderEncoding systemHeaderEncoding() {
  return headerEncodingForLocale(processLocaleName());
}

}  // namespace lettora::mime
