// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QRadioButton;
class QWebEngineView;
class QsciScintilla;

namespace lettora::gui {

struct FindOptions {
  QString text;
  bool matchCase = false;
  bool wholeWords = false;
  bool down = true;
};

// The window's non-modal find dialog (`fd`): the text, match case, whole words only and the
// direction. It keeps them for the life of its window.
class FindDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FindDialog(QWidget* parent);

  FindOptions options() const;
  void setText(const QString& text);
  void setDown(bool down);

 signals:
  // "Find Next" was clicked.
  void findNext();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  QLineEdit* m_text;
  QLabel* m_textLabel;
  QCheckBox* m_matchCase;
  QCheckBox* m_wholeWords;
  QGroupBox* m_direction;
  QRadioButton* m_up;
  QRadioButton* m_down;
  QPushButton* m_next;
};

// Searches `editor` from its caret in the options' direction and selects the hit; false when
// there is none (also for an empty text).
bool findInEditor(QsciScintilla& editor, const FindOptions& options);

// Searches the page and highlights the hit; `done` learns whether there was one.
void findInBrowser(QWebEngineView& browser, const FindOptions& options,
                   std::function<void(bool found)> done);

}  // namespace lettora::gui
