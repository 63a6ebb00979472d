// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/language_setting.h"

#include <exception>

#include "layout/layout_manager_storage.h"

namespace lettora::gui {

// A storage exception while reading gives the same empty code as a missing value, so callers need
// no handler of their own.
QString storedLanguageCode(LayoutManagerStorage& storage) {
  try {
    return storage.readString(QString(), "LangCode", QString());
  } catch (const std::exception&) {
    return {};
  }
}

void storeLanguageCode(LayoutManagerStorage& storage, const QString& code) {
  try {
    storage.writeString(QString(), "LangCode", code);
    // Reached only once the write has succeeded; if that throws, the old value stays.
    storage.deleteValue(QString(), "LangId");
  } catch (const std::exception&) {
  }
}

}  // namespace lettora::gui
