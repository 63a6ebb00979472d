// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

class QWidget;
class QWebEngineView;
class QsciScintilla;

namespace lettora::gui {

// Printing of the message window's views. Text views print with line numbers and the page
// margins of the window's print settings; the HTML view prints through the page itself. Each
// call ends by `done` with whether something was printed (a cancelled dialog prints nothing).
using PrintDone = std::function<void(bool printed)>;

// Where a printer is installed: the printer dialog, then the printer. Elsewhere: a save dialog
// for a PDF file, then that file.
void printEditor(QsciScintilla& editor, const QString& title, QWidget* parent);
void printBrowser(QWebEngineView& browser, const QString& title, QWidget* parent);

bool printEditorToPdf(QsciScintilla& editor, const QString& title, const QString& file);
void printBrowserToPdf(QWebEngineView& browser, const QString& file, PrintDone done);

}  // namespace lettora::gui
