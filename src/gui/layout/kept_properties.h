// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QObject;

namespace lettora::gui {

class LayoutManagerStorage;

// A Qt property of `object`, found by `name` whatever its letter case, kept in `section` under
// `name`: whole numbers, enumerations and booleans (1 or 0) as integers, texts as strings,
// fractions as floats, and a string list with at least one line in the sub-section
// `section`\`name` as "Count" and one value per line named "0", "1", ...
// Properties of other types, and names the object lacks, are passed over.
void saveKeptProperty(LayoutManagerStorage& storage, const QString& section, QObject& object,
                      const QString& name);
// Reads what saveKeptProperty wrote, the current value being the default. The stored lines of
// a string list are appended to the list's current lines.
void restoreKeptProperty(LayoutManagerStorage& storage, const QString& section, QObject& object,
                         const QString& name);

}  // namespace lettora::gui
