// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

namespace lettora::gui::test {

// Answers the modal dialogs a test makes the program show: every message box is recorded by
// its text and closed; other dialogs go to `answer` (which accepts them when not set).
class ModalAnswers : public QObject {
  Q_OBJECT

 public:
  explicit ModalAnswers(std::function<void(QWidget* dialog)> answer = {});

  // The texts of the message boxes shown so far.
  const QStringList& messageTexts() const { return m_messageTexts; }

 private:
  void answerModal();

  std::function<void(QWidget*)> m_answer;
  QStringList m_messageTexts;
  QTimer m_poll;
};

}  // namespace lettora::gui::test
