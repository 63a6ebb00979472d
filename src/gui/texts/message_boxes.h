// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "view/program_texts.h"

class QWidget;

namespace lettora::gui {

// A text of the program's table in the language shown.
QString coreText(view::TextId id);
// The same with its one placeholder filled by `value`.
QString coreText(view::TextId id, const QString& value);

// The three boxes through which the program talks to the user, captioned from the text table.
// Without a `parent` they belong to the active window, else to the main window.

// The error box (OK). A message the core composed in English shows in the language shown.
void showError(QWidget* parent, const QString& text);
// The confirmation box (Yes/No): true for Yes.
bool showConfirmation(QWidget* parent, const QString& text);
// The information box (OK).
void showInformation(QWidget* parent, const QString& text);
// A question about something risky: a warning whose default answer is No.
bool showWarningConfirmation(QWidget* parent, const QString& text);

}  // namespace lettora::gui
