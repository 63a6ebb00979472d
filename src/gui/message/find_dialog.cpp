// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/find_dialog.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

namespace lettora::gui {

FindDialog::FindDialog(QWidget* parent)
    : QDialog(parent),
      m_text(new QLineEdit(this)),
      m_matchCase(new QCheckBox(tr("Match &case"), this)),
      m_wholeWords(new QCheckBox(tr("Match &whole word only"), this)),
      m_up(new QRadioButton(tr("&Up"), this)),
      m_down(new QRadioButton(tr("&Down"), this)) {
  setObjectName("fd");
  setWindowTitle(tr("Find"));
  setModal(false);
  m_down->setChecked(true);

  auto* direction = new QGroupBox(tr("Direction"), this);
  auto* directionLayout = new QHBoxLayout(direction);
  directionLayout->addWidget(m_up);
  directionLayout->addWidget(m_down);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* next = buttons->addButton(tr("&Find Next"), QDialogButtonBox::ActionRole);
  next->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);

  auto* layout = new QFormLayout(this);
  layout->addRow(tr("Fi&nd what:"), m_text);
  layout->addRow(m_matchCase);
  layout->addRow(m_wholeWords);
  layout->addRow(direction);
  layout->addRow(buttons);
  connect(next, &QPushButton::clicked, this, &FindDialog::findNext);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
}

FindOptions FindDialog::options() const {
  return {m_text->text(), m_matchCase->isChecked(), m_wholeWords->isChecked(),
          m_down->isChecked()};
}

void FindDialog::setText(const QString& text) { m_text->setText(text); }

void FindDialog::setDown(bool down) { (down ? m_down : m_up)->setChecked(true); }

bool findInEditor(QsciScintilla& editor, const FindOptions& options) {
  if (options.text.isEmpty()) return false;
  int line = -1;
  int index = -1;
  if (!options.down && editor.hasSelectedText()) {
    // Backwards from the start of the last hit, so that it is not found again.
    int toLine = 0;
    int toIndex = 0;
    editor.getSelection(&line, &index, &toLine, &toIndex);
  }
  return editor.findFirst(options.text, false, options.matchCase, options.wholeWords, false,
                          options.down, line, index);
}

void findInBrowser(QWebEngineView& browser, const FindOptions& options,
                   std::function<void(bool found)> done) {
  if (options.text.isEmpty()) {
    done(false);
    return;
  }
  QWebEnginePage::FindFlags flags;
  if (options.matchCase) flags |= QWebEnginePage::FindCaseSensitively;
  if (!options.down) flags |= QWebEnginePage::FindBackward;
  browser.findText(options.text, flags, [done = std::move(done)](const QWebEngineFindTextResult& result) {
    done(result.numberOfMatches() > 0);
  });
}

}  // namespace lettora::gui
