// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QWidget>

class QLineEdit;
class QsciScintilla;

namespace lettora::gui {

// The " Source " tab: the message text as stored, in a read-only editor with HTML colouring,
// line numbers counted from 0 with leading zeros and the current line in yellow (`SynMemo`),
// and where it comes from below it (`eSource`).
class SourceView : public QWidget {
  Q_OBJECT

 public:
  explicit SourceView(QWidget* parent);

  void showSource(const QString& text);
  // Where the text comes from.
  void showSourceLine(const QString& sourceLine);
  QsciScintilla* editor() const { return m_editor; }
  QLineEdit* sourceLine() const { return m_sourceLine; }

  // The number shown beside line `line` (from 0) of a text of `lineCount` lines.
  static QString lineNumberText(int line, int lineCount);

 private:
  // Numbers only the lines on screen: a large source keeps opening fast.
  void numberVisibleLines();

  QsciScintilla* m_editor;
  QLineEdit* m_sourceLine;
  std::vector<bool> m_numbered;
};

}  // namespace lettora::gui
