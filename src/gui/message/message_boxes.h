// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace lettora::gui {

// The program's message boxes, titled with the application's name. The questions answer
// true for Yes.
bool showConfirmation(QWidget* parent, const QString& text);
// A question about something risky: its default answer is No.
bool showWarningConfirmation(QWidget* parent, const QString& text);
void showInformation(QWidget* parent, const QString& text);
void showErrorBox(QWidget* parent, const QString& text);

}  // namespace lettora::gui
