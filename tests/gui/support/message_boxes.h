// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QStringList>

namespace lettora::gui::test {

// Answers the message boxes that the program opens from now on, in order, with `answers`, and
// records their texts. Each box is answered as soon as it is shown; a box beyond the answers
// is answered with its default button.
class MessageBoxAnswers : public QObject {
  Q_OBJECT

 public:
  explicit MessageBoxAnswers(QList<QMessageBox::StandardButton> answers = {});
  ~MessageBoxAnswers() override;

  const QStringList& texts() const { return m_texts; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QMessageBox::StandardButton> m_answers;
  QStringList m_texts;
};

}  // namespace lettora::gui::test
