// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <locale.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/date_time.h"

namespace lettora::text {

// The locale-dependent formatting of one user: the collation of texts (LC_COLLATE), the
// thousands separator (LC_NUMERIC) and the short date and time (LC_TIME). Every category is
// held as its own C library locale object, so nothing depends on the process's global locale
// and two objects with different names can be used side by side.
class Locale {
 public:
  // The locales the environment names, category by category (LC_ALL, else the category's
  // variable, else LANG); a category whose locale is not installed falls back to the C locale.
  static Locale fromEnvironment();
  // The C locale: byte order, "," and the C library's own date forms.
  static const Locale& classic();

  // Every category from the locale `name`. Throws Error when it is not installed.
  explicit Locale(const std::string& name);
  Locale(Locale&&) noexcept = default;
  Locale& operator=(Locale&&) noexcept = default;

  // Case-sensitive comparison of UTF-8 texts: negative, zero or positive.
  int compare(const std::string& a, const std::string& b) const;
  // The same comparison of the upper-cased texts.
  int compareIgnoreCase(std::string_view a, std::string_view b) const;

  // A whole number with its thousands grouped; "," when the locale has no separator.
  std::string groupedNumber(std::int64_t value) const;

  // A date as lists and message windows show it: the short date, a blank and the long time;
  // the time is left out when it is exactly midnight. Empty for no date.
  std::string dateDisplayText(const DateTime& date) const;

 private:
  struct Release {
    void operator()(locale_t locale) const { freelocale(locale); }
  };
  using Handle = std::unique_ptr<std::remove_pointer_t<locale_t>, Release>;

  Locale(Handle collation, std::string thousandsSeparator, Handle time);
  void takeTimeForms();

  Handle m_collation;
  std::string m_thousandsSeparator;
  Handle m_time;
  // The locale's short date and long time forms, as strftime's %x and %X write them.
  std::string m_dateForm;
  std::string m_timeForm;
};

}  // namespace lettora::text
