// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

namespace lettora::gui::test {

// Watches the application's events for message boxes being shown, takes the next answer off the
// list when one appears, and clicks the matching button from a timer.
MessageBoxAnswers::MessageBoxAnswers(QList<QMessageBox::StandardButton> answers)
    : m_answers(std::move(answers)) {
  qApp->installEventFilter(this);
}

MessageBoxAnswers::~MessageBoxAnswers() { qApp->removeEventFilter(this); }

bool MessageBoxAnswers::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QMessageBox*>(watched);
  if (box && event->type() == QEvent::Show) {
    m_texts << box->text();
    const QMessageBox::StandardButton answer =
        m_answers.isEmpty() ? QMessageBox::NoButton : m_answers.takeFirst();
    // The Show event arrives here before the box handles it, so the click waits for the event
    // loop; with the box as context, it is dropped if the box dies first.
    QTimer::singleShot(0, box, [box, answer] {
      QAbstractButton* button = answer == QMessageBox::NoButton ? box->defaultButton()
                                                                 : box->button(answer);
      if (!button) button = box->escapeButton();
      if (!button && !box->buttons().isEmpty()) button = box->buttons().front();
      if (button) button->click();
    });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace lettora::gui::test
