// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/find_dialog.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

namespace lettora::gui {

// Collects search settings and offers two searches that use them, one for a text editor and one
// for a web page. The dialog does not search: a click on "Find Next" is passed on as the
// `findNext` signal, and the receiver can read `options` and call either function. The editor
// search returns its result at once, while the page search reports through a callback.
FindDialog::FindDialog(QWidget* parent)
    : QDialog(parent),
      m_text(new QLineEdit(this)),
      m_textLabel(new QLabel(this)),
      m_matchCase(new QCheckBox(this)),
      m_wholeWords(new QCheckBox(this)),
      m_direction(new QGroupBox(this)),
      m_up(new QRadioButton(this)),
      m_down(new QRadioButton(this)),
      m_next(new QPushButton(this)) {
  setObjectName("fd");
  setModal(false);
  m_down->setChecked(true);

  // Adding the radio buttons to this layout moves them into the group box, where as siblings they
  // exclude each other.
  auto* directionLayout = new QHBoxLayout(m_direction);
  directionLayout->addWidget(m_up);
  directionLayout->addWidget(m_down);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(m_next, QDialogButtonBox::ActionRole);
  m_next->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);

  auto* layout = new QFormLayout(this);
  m_textLabel->setBuddy(m_text);
  layout->addRow(m_textLabel, m_text);
  layout->addRow(m_matchCase);
  layout->addRow(m_wholeWords);
  layout->addRow(m_direction);
  layout->addRow(buttons);
  retranslate();
  connect(m_next, &QPushButton::clicked, this, &FindDialog::findNext);
  // Cancel only hides the dialog, so the text and choices are still there when it is shown again.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
}

void FindDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void FindDialog::retranslate() {
  setWindowTitle(tr("Find"));
  m_textLabel->setText(tr("Fi&nd what:"));
  m_matchCase->setText(tr("Match &case"));
  m_wholeWords->setText(tr("Match &whole word only"));
  m_direction->setTitle(tr("Direction"));
  m_up->setText(tr("&Up"));
  m_down->setText(tr("&Down"));
  m_next->setText(tr("&Find Next"));
}

FindOptions FindDialog::options() const {
  // The values are matched by position, so their order must follow the fields of `FindOptions`.
  return {m_text->text(), m_matchCase->isChecked(), m_wholeWords->isChecked(),
          m_down->isChecked()};
}

void FindDialog::setText(const QString& text) { m_text->setText(text); }

// Checks the wanted button instead of unchecking the other, since Qt ignores unchecking the
// selected button of an exclusive pair.
void FindDialog::setDown(bool down) { (down ? m_down : m_up)->setChecked(true); }

bool findInEditor(QsciScintilla& editor, const FindOptions& options) {
  if (options.text.isEmpty()) return false;
  // With -1 for both, QScintilla starts at the caret, which after a forward hit stands at its end.
  int line = -1;
  int index = -1;
  if (!options.down && editor.hasSelectedText()) {
    // Backwards from the start of the last hit, so that it is not found again.
    int toLine = 0;
    int toIndex = 0;
    editor.getSelection(&line, &index, &toLine, &toIndex);
  }
  // The first `false` makes the text literal, not a regular expression; the second turns wrapping
  // off, so the search stops at the end of the document.
  return editor.findFirst(options.text, false, options.matchCase, options.wholeWords, false,
                          options.down, line, index);
}

void findInBrowser(QWebEngineView& browser, const FindOptions& options,
                   std::function<void(bool found)> done) {
  if (options.text.isEmpty()) {
    // For an empty text the callback runs before this function returns; otherwise it runs later,
    // so callers must cope with both.
    done(false);
    return;
  }
  QWebEnginePage::FindFlags flags;
  if (options.matchCase) flags |= QWebEnginePage::FindCaseSensitively;
  if (!options.down) flags |= QWebEnginePage::FindBackward;
  // The callback is moved into the lambda because the search finishes after this function's
  // parameters are gone.
  browser.findText(options.text, flags, [done = std::move(done)](const QWebEngineFindTextResult& result) {
    done(result.numberOfMatches() > 0);
  });
}

}  // namespace lettora::gui
