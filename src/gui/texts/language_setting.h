// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace lettora::gui {

class LayoutManagerStorage;

// The language chosen last, as the layout storage keeps it in its root ("LangCode"); empty
// when none is kept.
QString storedLanguageCode(LayoutManagerStorage& storage);
// Keeps `code` as "LangCode" and deletes the older value "LangId". Failures go unreported: the
// automatic choice stands at the next start.
void storeLanguageCode(LayoutManagerStorage& storage, const QString& code);

}  // namespace lettora::gui
