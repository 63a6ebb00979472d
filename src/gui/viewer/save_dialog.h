// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace lettora::gui {

// "Save e-mail as": shown when a message file could not be written; it shows the problem and
// proposes the file name, which the user changes (a double click opens a save-file dialog).
class SaveDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SaveDialog(QWidget* parent = nullptr);

  void setProblem(const QString& problem);
  QString fileName() const;
  void setFileName(const QString& name);
  QLineEdit* fileNameEdit() const { return m_fileName; }

  // Shows the dialog modally; on "OK" `name` becomes the edited name and the result is true.
  static bool askNewFileName(QWidget* parent, const QString& problem, QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void chooseFile();

  QPlainTextEdit* m_memo;
  QLabel* m_label;
  QLineEdit* m_fileName;
};

}  // namespace lettora::gui
