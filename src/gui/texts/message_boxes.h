// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "view/program_texts.h"

class QWidget;

namespace lettora::gui {

// A text of the core's table, as the program shows it.
QString coreText(view::TextId id);

// The program's error box, captioned "Error".
void showError(QWidget* parent, const QString& text);

}  // namespace lettora::gui
