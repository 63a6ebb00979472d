// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace lettora::gui {

QString coreText(view::TextId id) {
  const std::string_view text = view::programText(id);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString coreText(view::TextId id, const QString& value) {
  const std::string utf8 = value.toStdString();
  return QString::fromStdString(view::formatText(view::programText(id), {utf8}));
}

void showError(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, coreText(view::TextId::Error), text, QMessageBox::Ok,
                  parent);
  box.setObjectName("ErrorBox");
  box.exec();
}

bool showConfirmation(QWidget* parent, const QString& text) {
  return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

bool showWarningConfirmation(QWidget* parent, const QString& text) {
  return QMessageBox::warning(parent, QApplication::applicationDisplayName(), text,
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes;
}

void showInformation(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

}  // namespace lettora::gui
