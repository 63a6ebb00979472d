// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QsciScintilla;

namespace lettora::gui {

// The " Plain " tab: the plain-text body in a read-only, word-wrapping editor (`Memo`) and its
// line count below it (`lPlain`).
class PlainView : public QWidget {
  Q_OBJECT

 public:
  explicit PlainView(QWidget* parent);

  void showText(const QString& text);
  QsciScintilla* editor() const { return m_editor; }
  QLabel* lineCountLabel() const { return m_lines; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // "<n> lines" below the text.
  void showLineCount();

  QsciScintilla* m_editor;
  QLabel* m_lines;
};

}  // namespace lettora::gui
