// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/message_boxes.h"

#include <QMessageBox>

namespace lettora::gui {

QString coreText(view::TextId id) {
  const std::string_view text = view::programText(id);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void showError(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, coreText(view::TextId::Error), text, QMessageBox::Ok,
                  parent);
  box.setObjectName("ErrorBox");
  box.exec();
}

}  // namespace lettora::gui
