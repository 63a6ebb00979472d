// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/message_commands.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QWebEngineView>

#include "message/find_dialog.h"
#include "message/html_view.h"
#include "message/message_page.h"
#include "message/message_print.h"
#include "texts/message_boxes.h"

namespace lettora::gui {
namespace {

// Builds one context menu for three views and sends its commands to the view in front. The
// constructor makes the actions, links them to the methods and attaches the menu to the views,
// while retranslate() supplies the texts. A command asks visibleEditor() for the text editor in
// front; null means the HTML view, which has its own branch. Searches take their options from the
// find dialog, whether they start there or from the menu.
QAction* addCommand(QMenu& menu, QWidget& window, const QString& name,
                    const QKeySequence& shortcut = {}) {
  auto* action = menu.addAction(QString());
  action->setObjectName(name);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  window.addAction(action);
  return action;
}

}  // namespace

MessageCommands::MessageCommands(QWidget* window, Views views, std::function<QString()> title)
    : QObject(window),
      m_window(window),
      m_views(views),
      m_title(std::move(title)),
      m_menu(new QMenu(window)),
      m_findDialog(new FindDialog(window)) {
  m_menu->setObjectName("PopupMenu1");
  m_copy = addCommand(*m_menu, *window, "pmCopy");
  connect(m_copy, &QAction::triggered, this, &MessageCommands::copy);
  m_menu->addSeparator();
  m_find = addCommand(*m_menu, *window, "pmFind", QKeySequence::Find);
  connect(m_find, &QAction::triggered, this, &MessageCommands::showFindDialog);
  m_findNext = addCommand(*m_menu, *window, "pmFindnext", Qt::Key_F3);
  connect(m_findNext, &QAction::triggered, this, &MessageCommands::findNext);
  m_menu->addSeparator();
  m_selectAll = addCommand(*m_menu, *window, "pmSelectAll");
  connect(m_selectAll, &QAction::triggered, this, &MessageCommands::selectAll);
  m_menu->addSeparator();
  m_print = addCommand(*m_menu, *window, "pmPrint");
  m_print->setIcon(QIcon::fromTheme("document-print"));
  connect(m_print, &QAction::triggered, this, &MessageCommands::print);
  m_menu->addSeparator();
  // The link uses toggled, not triggered, so a change of the check mark made by code reaches the
  // page as well as a click.
  m_activeLinks = addCommand(*m_menu, *window, "pmActiveLinks");
  m_activeLinks->setCheckable(true);
  connect(m_activeLinks, &QAction::toggled, this,
          [this](bool on) { m_views.html->page()->setActiveLinks(on); });
  connect(m_findDialog, &FindDialog::findNext, this, &MessageCommands::search);
  // Needs all the actions to exist, as it sets the text of each one; until here they are blank.
  retranslate();

  // The casts give the list one element type. For HTML it is the inner browser that gets the menu,
  // as the right click lands there and not on the HtmlView around it.
  for (QWidget* view : {static_cast<QWidget*>(m_views.plain),
                        static_cast<QWidget*>(m_views.html->browser()),
                        static_cast<QWidget*>(m_views.source)}) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in the coordinates of the view that was clicked, while popup() wants
    // screen coordinates; hence the view is captured along with `this`.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { m_menu->popup(view->mapToGlobal(at)); });
  }
}

void MessageCommands::retranslate() {
  m_copy->setText(tr("Copy"));
  m_find->setText(tr("Find..."));
  m_find->setToolTip(tr("Find"));
  m_findNext->setText(tr("Find next"));
  m_selectAll->setText(tr("Select All"));
  m_print->setText(tr("Print..."));
  m_activeLinks->setText(tr("Active Links"));
}

// The outer tabs decide first: with pages at 1 the answer is Source even if bodyPages is at 1 too.
// With pages at 0, bodyPages at 1 gives Html and any other index gives Plain.
VisibleView MessageCommands::visibleView() const {
  if (m_views.pages->currentIndex() == 1) return VisibleView::Source;
  return m_views.bodyPages->currentIndex() == 1 ? VisibleView::Html : VisibleView::Plain;
}

// Null stands for the HTML view and is no error; callers must test for it before they use the
// editor.
QsciScintilla* MessageCommands::visibleEditor() const {
  switch (visibleView()) {
    case VisibleView::Plain:
      return m_views.plain;
    case VisibleView::Source:
      return m_views.source;
    case VisibleView::Html:
      break;
  }
  return nullptr;
}

void MessageCommands::copy() {
  if (QsciScintilla* editor = visibleEditor()) {
    editor->copy();
  } else {
    m_views.html->browser()->triggerPageAction(QWebEnginePage::Copy);
  }
}

void MessageCommands::selectAll() {
  if (QsciScintilla* editor = visibleEditor()) {
    editor->selectAll();
  } else {
    m_views.html->browser()->triggerPageAction(QWebEnginePage::SelectAll);
  }
}

// The text is replaced at every call, also when the dialog is already open; raise() and
// activateWindow() then bring that open dialog to the front.
void MessageCommands::showFindDialog() {
  if (QsciScintilla* editor = visibleEditor()) {
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    m_findDialog->setText(editor->wordAtLineIndex(line, index));
  } else {
    m_findDialog->setText(m_views.html->browser()->selectedText());
  }
  m_findDialog->show();
  m_findDialog->raise();
  m_findDialog->activateWindow();
}

// The direction is changed in the dialog itself, because search() reads its options from there. F3
// thus searches down even after a search upwards.
void MessageCommands::findNext() {
  m_findDialog->setDown(true);
  search();
}

void MessageCommands::search() {
  const FindOptions options = m_findDialog->options();
  // The browser search gets `report` as a callback, which may run after the window is gone. The
  // guarded pointer then reads null and no box is shown.
  QPointer<QWidget> window = m_window;
  const auto report = [window](bool found) {
    if (!found && window) showInformation(window, coreText(view::TextId::TextNotFound));
  };
  // The editor answers at once, so its result goes straight into `report`; the browser is handed
  // the function to call with its own result.
  if (QsciScintilla* editor = visibleEditor()) {
    report(findInEditor(*editor, options));
  } else {
    findInBrowser(*m_views.html->browser(), options, report);
  }
}

// The title function is asked at each print, so the result follows the message open at that time:
// a subject "Hello" gives "Hello - " and the application's name.
QString MessageCommands::printTitle() const {
  return m_title() + " - " + QApplication::applicationDisplayName();
}

void MessageCommands::print() {
  if (QsciScintilla* editor = visibleEditor()) {
    printEditor(*editor, printTitle(), m_window);
  } else {
    printBrowser(*m_views.html->browser(), printTitle(), m_window);
  }
}

// For a text view `done` runs before this returns and must hold a function, as it is called
// without a test. For the HTML view it is passed on and runs when the page has finished.
void MessageCommands::printToPdf(const QString& file, std::function<void(bool)> done) {
  if (QsciScintilla* editor = visibleEditor()) {
    done(printEditorToPdf(*editor, printTitle(), file));
  } else {
    printBrowserToPdf(*m_views.html->browser(), file, std::move(done));
  }
}

}  // namespace lettora::gui
