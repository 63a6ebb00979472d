// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/message_boxes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include "texts/program_texts.h"

namespace lettora::gui {
namespace {

// Runs every message box through one modal helper, which picks an owner window, takes the caption
// from the text table and returns the button pressed. The public functions differ in icon, buttons
// and default answer, and the questions reduce the result to whether it was Yes. Texts come from
// the shared program table, so a box speaks the language current when it opens.
QWidget* ownerOf(QWidget* parent) {
  if (parent) return parent;
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(window)) return window;
  }
  return nullptr;
}

QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, view::TextId caption,
                                const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, coreText(caption), text, buttons, ownerOf(parent));
  box.setDefaultButton(defaultButton);
  // Blocks in a nested event loop until the user answers; the box lives on the stack and is gone
  // on return.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

QString coreText(view::TextId id) {
  return programTexts().text(id);
}

QString coreText(view::TextId id, const QString& value) {
  // The value goes in as UTF-8, and the composed text is read back as UTF-8.
  return QString::fromStdString(programTexts().compose(id, {value.toStdString()}));
}

void showError(QWidget* parent, const QString& text) {
  // Errors the core threw are in English.
  ask(parent, QMessageBox::Critical, view::TextId::Error, programTexts().retell(text),
      QMessageBox::Ok, QMessageBox::Ok);
}

bool showConfirmation(QWidget* parent, const QString& text) {
  return ask(parent, QMessageBox::Question, view::TextId::Confirmation, text,
             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

void showInformation(QWidget* parent, const QString& text) {
  ask(parent, QMessageBox::Information, view::TextId::Information, text, QMessageBox::Ok,
      QMessageBox::Ok);
}

bool showWarningConfirmation(QWidget* parent, const QString& text) {
  // With No as the default, pressing Enter at once declines.
  return ask(parent, QMessageBox::Warning, view::TextId::Warning, text,
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace lettora::gui
