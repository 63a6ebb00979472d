// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace lettora::gui {

// Wraps the modal message boxes of Qt, each under the application's display name. They block until
// the user answers, and a question gives true for Yes alone, so closing the box counts as No. Here
// Yes is the default button, so Enter agrees.
bool showConfirmation(QWidget* parent, const QString& text) {
  return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

// Enter gives false here, so agreeing takes a deliberate choice of Yes.
bool showWarningConfirmation(QWidget* parent, const QString& text) {
  return QMessageBox::warning(parent, QApplication::applicationDisplayName(), text,
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes;
}

void showInformation(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

void showErrorBox(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
}

}  // namespace lettora::gui
