// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/widget_style.h"

#include <Qsci/qsciscintilla.h>

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace lettora::gui {

void setNavyText(QWidget& widget) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  palette.setColor(QPalette::Text, QColor(0, 0, 128));
  widget.setPalette(palette);
}

void setUpReadOnlyEditor(QsciScintilla& editor, int pixelSize) {
  QFont font("Consolas");
  font.setStyleHint(QFont::Monospace);
  // The editor sizes its styles in points: the pixel size at the screen's 96 dots per inch.
  font.setPointSizeF(pixelSize * 72.0 / 96.0);
  editor.setFont(font);
  editor.setUtf8(true);
  editor.setReadOnly(true);
  for (int margin = 0; margin < editor.margins(); ++margin) editor.setMarginWidth(margin, 0);
}

}  // namespace lettora::gui
