// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace lettora::gui {

// "Save e-mail as": shown when a message file could not be written; it shows the problem and
// proposes the file name, which the user changes (a double click opens a save-file dialog).
// For a mailbox file it is "Save mailbox as" and its file dialog offers mailbox files.
class SaveDialog : public QDialog {
  Q_OBJECT

 public:
  enum class FileKind { Message, Mailbox };

  explicit SaveDialog(QWidget* parent = nullptr, FileKind kind = FileKind::Message);

  void setProblem(const QString& problem);
  QString fileName() const;
  void setFileName(const QString& name);
  QLineEdit* fileNameEdit() const { return m_fileName; }

  // "Save e-mail as" or "Save mailbox as"; the file dialog's filter for a kind of file.
  static QString caption(FileKind kind);
  static QString fileFilter(FileKind kind);

  // Shows the dialog modally; on "OK" `name` becomes the edited name and the result is true.
  static bool askNewFileName(QWidget* parent, FileKind kind, const QString& problem,
                             QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void chooseFile();

  FileKind m_kind;
  QPlainTextEdit* m_memo;
  QLabel* m_label;
  QLineEdit* m_fileName;
};

}  // namespace lettora::gui
