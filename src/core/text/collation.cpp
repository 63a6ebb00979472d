// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/collation.h"

#include <string.h>

#include "error.h"
#include "text/case_fold.h"

namespace lettora::text {
namespace {

// Orders texts with strcoll_l under a locale object that each Collator owns from constructor to
// destructor; the shared instance takes its locale from the environment or else "C", and the
// case-blind comparison upper-cases both texts before the ordinary one.
locale_t environmentCollation() {
  if (const locale_t locale = newlocale(LC_COLLATE_MASK, "", static_cast<locale_t>(0))) {
    return locale;
  }
  return newlocale(LC_COLLATE_MASK, "C", static_cast<locale_t>(0));
}

// Each comparison yields 0 or 1, so the result is exactly -1, 0 or 1: -7 gives 0 - 1 = -1.
int sign(int value) {
  return (value > 0) - (value < 0);
}

}  // namespace

const Collator& Collator::user() {
  static const Collator collator(environmentCollation());
  return collator;
}

Collator::Collator(const std::string& localeName)
    : m_locale(newlocale(LC_COLLATE_MASK, localeName.c_str(), static_cast<locale_t>(0))) {
  if (m_locale == static_cast<locale_t>(0)) {
    throw Error("Locale " + localeName + " is not installed.");
  }
}

Collator::~Collator() {
  freelocale(m_locale);
}

int Collator::compare(const std::string& a, const std::string& b) const {
  return sign(strcoll_l(a.c_str(), b.c_str(), m_locale));
}

int Collator::compareIgnoreCase(std::string_view a, std::string_view b) const {
  return compare(upperCaseUtf8(a), upperCaseUtf8(b));
}

}  // namespace lettora::text
