// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/save_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace lettora::gui {

// Asks for another file name after a write has failed, showing the reason above an editable name.
// askNewFileName() is the whole round trip: it fills a dialog with the problem and the old name,
// runs it modally and hands back the edited text on OK. A double click on the name field passes
// through eventFilter() to chooseFile(), which puts the chosen path into that same field. Nothing
// is written to disk here, and the name is not checked, so the caller tries it and can ask again.
SaveDialog::SaveDialog(QWidget* parent, FileKind kind)
    : QDialog(parent),
      m_kind(kind),
      m_memo(new QPlainTextEdit(this)),
      m_label(new QLabel(this)),
      m_fileName(new QLineEdit(this)) {
  setObjectName("dlg_lt_Save");
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  m_memo->setObjectName("Memo");
  m_memo->setReadOnly(true);
  m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_fileName->setObjectName("efn");
  m_fileName->installEventFilter(this);
  m_label->setBuddy(m_fileName);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(icon, 0, 0, Qt::AlignTop);
  layout->addWidget(m_memo, 0, 1);
  layout->addWidget(m_label, 1, 1);
  layout->addWidget(m_fileName, 2, 1);
  layout->addWidget(buttons, 3, 0, 1, 2);
  setFixedSize(480, 260);
  retranslate();
}

QString SaveDialog::caption(FileKind kind) {
  return kind == FileKind::Mailbox ? tr("Save mailbox as") : tr("Save e-mail as");
}

QString SaveDialog::fileFilter(FileKind kind) {
  return kind == FileKind::Mailbox ? tr("Mailboxes (*.mbox);;All files (*)")
                                   : tr("E-mails (*.eml);;All files (*)");
}

// Sets the texts that depend on the language, both at construction and at a language change; the
// problem text and file name are left as they are.
void SaveDialog::retranslate() {
  setWindowTitle(caption(m_kind));
  m_label->setText(tr("New filename"));
  m_fileName->setToolTip(tr("Double-click to open file sav dialog"));
}

void SaveDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void SaveDialog::setProblem(const QString& problem) {
  m_memo->setPlainText(problem);
}

QString SaveDialog::fileName() const {
  return m_fileName->text();
}

void SaveDialog::setFileName(const QString& name) {
  m_fileName->setText(name);
}

bool SaveDialog::askNewFileName(QWidget* parent, FileKind kind, const QString& problem,
                                QString& name) {
  SaveDialog dialog(parent, kind);
  dialog.setProblem(problem);
  dialog.setFileName(name);
  // On Cancel `name` keeps its old value, so the caller must go by the result.
  if (dialog.exec() != QDialog::Accepted) return false;
  name = dialog.fileName();
  return true;
}

bool SaveDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_fileName && event->type() == QEvent::MouseButtonDblClick) {
    chooseFile();
    // Reports the double click as handled, so the line edit does not select a word with it.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void SaveDialog::chooseFile() {
  const bool mailbox = m_kind == FileKind::Mailbox;
  // The window title serves as the title here too, so it already fits the kind of file and the
  // language.
  QFileDialog chooser(this, windowTitle(), m_fileName->text(), fileFilter(m_kind));
  chooser.setObjectName("sd");
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  // Added to a name typed without a suffix: "inbox" becomes "inbox.mbox" for a mailbox, and
  // "letter" becomes "letter.eml" for a message.
  chooser.setDefaultSuffix(mailbox ? "mbox" : "eml");
  // A mailbox file named here never replaces one: the export would refuse it.
  chooser.setOption(QFileDialog::DontConfirmOverwrite, mailbox);
  chooser.setFileMode(QFileDialog::AnyFile);
  chooser.selectFile(m_fileName->text());
  // Cancelling the chooser leaves the name as it was. Its choice can still be edited and takes
  // effect with this dialog's own OK.
  if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty()) {
    m_fileName->setText(chooser.selectedFiles().first());
  }
}

}  // namespace lettora::gui
