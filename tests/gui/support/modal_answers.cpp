// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/modal_answers.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace lettora::gui::test {

// Looks for the active modal widget every 10 ms; the timer also fires inside a dialog's own event
// loop, so a test blocked in exec() gets its dialog answered.
ModalAnswers::ModalAnswers(std::function<void(QWidget*)> answer) : m_answer(std::move(answer)) {
  connect(&m_poll, &QTimer::timeout, this, &ModalAnswers::answerModal);
  m_poll.start(10);
}

void ModalAnswers::answerModal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    m_messageTexts << box->text();
    box->accept();
    return;
  }
  // A dialog that m_answer leaves open is handed to it again on a later tick.
  if (m_answer) {
    m_answer(modal);
  } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->accept();
  }
}

}  // namespace lettora::gui::test
