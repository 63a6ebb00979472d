// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/source_view.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "message/widget_style.h"

namespace lettora::gui {
namespace {

// Shows a text in an editor whose line numbers are written as margin texts, a screenful at a time.
// Loading a text clears the record of numbered lines, sizes the margin and numbers what is
// visible; after that the editor's update signal numbers further lines as they scroll into view.
// The record has one flag per line, so a line is numbered once for each text.
constexpr int kNumberMargin = 0;

}  // namespace

SourceView::SourceView(QWidget* parent)
    : QWidget(parent), m_editor(new QsciScintilla(this)), m_sourceLine(new QLineEdit(this)) {
  m_editor->setObjectName("SynMemo");
  setUpReadOnlyEditor(*m_editor, 11);
  auto* lexer = new QsciLexerHTML(m_editor);
  // Style -1 stands for all styles of the lexer, so markup and plain text share the editor's font.
  lexer->setFont(m_editor->font(), -1);
  lexer->setDefaultFont(m_editor->font());
  m_editor->setLexer(lexer);
  // A text margin shows the strings given to it, which allows leading zeros and counting from 0.
  m_editor->setMarginType(kNumberMargin, QsciScintilla::TextMarginRightJustified);
  m_editor->setMarginsFont(m_editor->font());
  m_editor->setCaretLineVisible(true);
  m_editor->setCaretLineBackgroundColor(QColor(255, 255, 0));
  // Keeps the current line coloured while the editor lacks the focus.
  m_editor->SendScintilla(QsciScintilla::SCI_SETCARETLINEVISIBLEALWAYS, 1);
  m_sourceLine->setObjectName("eSource");
  m_sourceLine->setReadOnly(true);
  setNavyText(*m_sourceLine);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_editor, 1);
  layout->addWidget(m_sourceLine);
  connect(m_editor, &QsciScintilla::SCN_UPDATEUI, this, [this](int) { numberVisibleLines(); });
}

QString SourceView::lineNumberText(int line, int lineCount) {
  const int width = static_cast<int>(QString::number(std::max(lineCount - 1, 0)).size());
  return QString("%1").arg(line, width, 10, QChar('0'));
}

void SourceView::showSourceLine(const QString& sourceLine) {
  m_sourceLine->setText(sourceLine);
  m_sourceLine->setCursorPosition(0);
}

void SourceView::showSource(const QString& text) {
  m_editor->setText(text);
  const int lines = m_editor->lines();
  m_numbered.assign(static_cast<std::size_t>(lines), false);
  // One digit more than the widest number leaves some space beside it.
  m_editor->setMarginWidth(kNumberMargin, lineNumberText(0, lines) + "0");
  numberVisibleLines();
}

void SourceView::numberVisibleLines() {
  const int lines = static_cast<int>(m_numbered.size());
  const int first = m_editor->firstVisibleLine();
  const int shown = static_cast<int>(m_editor->SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
  const int last = std::min(lines, first + shown + 1);
  for (int line = std::max(first, 0); line < last; ++line) {
    if (m_numbered[static_cast<std::size_t>(line)]) continue;
    m_editor->setMarginText(line, lineNumberText(line, lines), QsciScintilla::STYLE_LINENUMBER);
    m_numbered[static_cast<std::size_t>(line)] = true;
  }
}

}  // namespace lettora::gui
