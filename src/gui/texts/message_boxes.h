// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "view/program_texts.h"

class QWidget;

namespace lettora::gui {

// A text of the core's table, as the program shows it.
QString coreText(view::TextId id);
// The same with its one placeholder filled by `value`.
QString coreText(view::TextId id, const QString& value);

// The program's error box, captioned "Error".
void showError(QWidget* parent, const QString& text);

// The confirmation box (Yes/No, captioned with the application's name): true for Yes.
bool showConfirmation(QWidget* parent, const QString& text);
// A question about something risky: a warning whose default answer is No.
bool showWarningConfirmation(QWidget* parent, const QString& text);
// The information box.
void showInformation(QWidget* parent, const QString& text);

}  // namespace lettora::gui
