// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/plain_view.h"

#include <Qsci/qsciscintilla.h>

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "message/widget_style.h"
#include "texts/message_boxes.h"

namespace lettora::gui {

PlainView::PlainView(QWidget* parent)
    : QWidget(parent), m_editor(new QsciScintilla(this)), m_lines(new QLabel(this)) {
  m_editor->setObjectName("Memo");
  setUpReadOnlyEditor(*m_editor, 13);
  m_editor->setWrapMode(QsciScintilla::WrapWord);
  m_lines->setObjectName("lPlain");
  setNavyText(*m_lines);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_editor, 1);
  layout->addWidget(m_lines);
}

void PlainView::showText(const QString& text) {
  // With wrapping on, the editor wraps every line of the text as it goes in, before the view is
  // even painted; switched on afterwards, it wraps only what is shown and the rest when idle.
  m_editor->setWrapMode(QsciScintilla::WrapNone);
  m_editor->setText(text);
  m_editor->setWrapMode(QsciScintilla::WrapWord);
  showLineCount();
}

void PlainView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && !m_lines->text().isEmpty()) showLineCount();
  QWidget::changeEvent(event);
}

void PlainView::showLineCount() {
  m_lines->setText(QString("%1 %2").arg(m_editor->lines()).arg(coreText(view::TextId::Lines)));
}

}  // namespace lettora::gui
