// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <locale.h>

#include <string>
#include <string_view>

namespace lettora::text {

// Linguistic comparison of UTF-8 texts by the C library's collation of one locale.
class Collator {
 public:
  // The collation the user's environment names (LC_ALL, else LC_COLLATE, else LANG); byte
  // order when that locale is not installed.
  static const Collator& user();

  // Throws Error when the locale is not installed.
  explicit Collator(const std::string& localeName);
  ~Collator();
  Collator(const Collator&) = delete;
  Collator& operator=(const Collator&) = delete;

  // Case-sensitive comparison: negative, zero or positive.
  int compare(const std::string& a, const std::string& b) const;
  // The same comparison of the upper-cased texts.
  int compareIgnoreCase(std::string_view a, std::string_view b) const;

 private:
  explicit Collator(locale_t locale) : m_locale(locale) {}

  locale_t m_locale;
};

}  // namespace lettora::text
