// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace lettora::gui::test {

// Writes what `widget` shows as `name`.png into the build's picture folder, for review.
void writePicture(QWidget& widget, const QString& name);

}  // namespace lettora::gui::test
