// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QTabWidget;
class QWidget;
class QsciScintilla;

namespace lettora::gui {

class FindDialog;
class HtmlView;

// Which of the window's three views the user sees.
enum class VisibleView { Plain, Html, Source };

// The context menu of the message window's views (`PopupMenu1`): "Copy", "Find...", "Find
// next", "Select All", "Print..." and "Active Links". Each command acts on the visible view.
class MessageCommands : public QObject {
  Q_OBJECT

 public:
  struct Views {
    QTabWidget* pages;      // " Body " / " Source "
    QTabWidget* bodyPages;  // " Plain " / " HTML "
    QsciScintilla* plain;
    HtmlView* html;
    QsciScintilla* source;
  };
  // `window` gets the shortcuts; `title` gives the print job's title.
  MessageCommands(QWidget* window, Views views, std::function<QString()> title);

  QMenu* menu() const { return m_menu; }
  // The commands' texts in the language shown now; the window calls it.
  void retranslate();
  VisibleView visibleView() const;

  void copy();
  void selectAll();
  // "Find...": the word at the caret (the selection in the HTML view) into the dialog.
  void showFindDialog();
  // "Find next": searches down with the dialog's text and options; the dialog need not be open.
  void findNext();
  void print();
  // Prints the visible view into a PDF file; `done` learns whether it was written.
  void printToPdf(const QString& file, std::function<void(bool)> done);

  FindDialog* findDialog() const { return m_findDialog; }
  QAction* activeLinks() const { return m_activeLinks; }

 private:
  void search();
  QsciScintilla* visibleEditor() const;
  QString printTitle() const;

  QWidget* m_window;
  Views m_views;
  std::function<QString()> m_title;
  QMenu* m_menu;
  FindDialog* m_findDialog;
  QAction* m_copy;
  QAction* m_find;
  QAction* m_findNext;
  QAction* m_selectAll;
  QAction* m_print;
  QAction* m_activeLinks;
};

}  // namespace lettora::gui
