// SPDX-License-Identifier: GPL-3.0-or-later
// The store window's widgets, actions and menus.
#include "viewer/viewer_window.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/collapsible_panel.h"
#include "controls/icons.h"
#include "layout/layout_manager_vst_layout.h"
#include "texts/message_boxes.h"
#include "texts/program_texts.h"
#include "viewer/background_work.h"
#include "viewer/entry_list_model.h"
#include "viewer/entry_tree_view.h"
#include "viewer/status_panels.h"

namespace lettora::gui {
namespace {

// Builds a window with a filter bar on top, a splitter with the message tree and the information
// panel in the middle, and the status bar below. Commands act on m_core, which owns the list and
// the filter, while longer jobs go through m_work. When work starts or ends, one handler locks or
// unlocks the model, shows or hides the progress and has setControls() work out afresh which
// commands are enabled. The widgets, actions and menus are built without captions; retranslate()
// fills these in once all of them exist, and again at a change of language.
constexpr int kFilterBarHeight = 31;
constexpr int kInformationHeight = 200;

// The information memo: fixed pitch, no wrapping, light grey.
QPlainTextEdit* makeMemo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName("Memo");
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  // With both bars fixed in place, the visible text area keeps its size whatever text is put in.
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font("Consolas");
  font.setStyleHint(QFont::Monospace);
  // Without Consolas the whole font is replaced, so the hint set above goes with it; the system's
  // fixed font needs none.
  if (!QFontDatabase::hasFamily("Consolas")) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  memo->setFont(font);
  // palette() gives a read-only reference, so the colour is changed in a copy and set back.
  QPalette colours = memo->palette();
  colours.setColor(QPalette::Base, QColor(245, 245, 245));
  memo->setPalette(colours);
  return memo;
}

// The filter fields' captions are the core's words, translated here; the list tells the
// translation tools about them.
[[maybe_unused]] constexpr const char* kFilterFieldWords[] = {
    QT_TRANSLATE_NOOP("FilterField", "From+Subject+To+Body"),
    QT_TRANSLATE_NOOP("FilterField", "From+Subject+To"),
    QT_TRANSLATE_NOOP("FilterField", "From"),
    QT_TRANSLATE_NOOP("FilterField", "Subject"),
    QT_TRANSLATE_NOOP("FilterField", "To"),
    QT_TRANSLATE_NOOP("FilterField", "Body"),
    QT_TRANSLATE_NOOP("FilterField", "Source")};
// This catches a field added to the core without a word here, but only by count. A word spelled
// differently from the core's still compiles and then shows untranslated.
static_assert(std::size(kFilterFieldWords) == view::kFilterFieldCount);

// The context must be the one used in the list above, or no translation is found and the core's
// word comes back as it is. The temporary string lives until translate() has returned its own
// QString.
QString filterFieldCaption(view::FilterField field) {
  return QCoreApplication::translate("FilterField",
                                     std::string(view::filterFieldText(field)).c_str());
}

// The kinds of store the core names in words rather than by a program's name.
[[maybe_unused]] constexpr const char* kStoreTypeWords[] = {
    QT_TRANSLATE_NOOP("StoreType", "EML folder")};

}  // namespace

// Members are initialised in the order the class declares them: m_infoPanel comes before m_memo,
// so makeMemo() gets a finished panel as its parent. The label, the actions and the menus are not
// set here but by the build functions called in the body.
ViewerWindow::ViewerWindow(stores::StoreOptions options, QWidget* parent)
    : QWidget(parent),
      LMForm(*this, "Tmdi_lt_Viewer", true, {}),
      m_core(std::make_unique<view::StoreWindow>(options, programTexts())),
      m_work(new BackgroundWork(this)),
      m_fieldChoice(new QComboBox(this)),
      m_searchText(new QComboBox(this)),
      m_filterButton(new QToolButton(this)),
      m_tree(new EntryTreeView(this)),
      m_model(new EntryListModel(this)),
      m_splitter(new QSplitter(Qt::Vertical, this)),
      m_infoPanel(new CollapsiblePanel(QString(), this)),
      m_memo(makeMemo(m_infoPanel)),
      m_status(new StatusPanels(this)) {
  setWindowTitle("Lettora");
  // Closing deletes the window instead of hiding it, so it must be created with new, and pointers
  // to it are dead after the close.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* filterBar = new QWidget(this);
  filterBar->setObjectName("Panel1");
  filterBar->setFixedHeight(kFilterBarHeight);
  buildFilterBar(filterBar);

  m_tree->setEntryModel(m_model);
  m_infoPanel->setObjectName("HeaderPanel");
  m_infoPanel->setContent(m_memo);
  m_infoPanel->setOpenHeight(kInformationHeight);
  m_splitter->setObjectName("Splitter");
  m_splitter->addWidget(m_tree);
  m_splitter->addWidget(m_infoPanel);
  // Height gained by enlarging the window goes to the list; the information panel keeps its own.
  m_splitter->setStretchFactor(0, 1);
  m_splitter->setStretchFactor(1, 0);
  // Neither pane can be dragged down to nothing.
  m_splitter->setChildrenCollapsible(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(filterBar);
  layout->addWidget(m_splitter, 1);
  layout->addWidget(m_status);

  // The order matters: buildMenus() puts actions into the menus that buildActions() creates, and
  // retranslate() uses the actions and menus of both without checking them.
  buildActions();
  buildMenus();
  retranslate();

  connect(m_tree, &EntryTreeView::headerClicked, this, &ViewerWindow::headerClicked);
  // The signal carries the clicked index, which Qt drops because viewMessage() takes no argument.
  connect(m_tree, &QTreeView::doubleClicked, this, &ViewerWindow::viewMessage);
  connect(m_tree, &EntryTreeView::rowOpened, this, &ViewerWindow::viewMessage);
  // A toggled check mark changes the checked count, on which the Save menu depends.
  connect(m_model, &EntryListModel::checkToggled, this, [this] {
    setStatus();
    setControls();
  });
  connect(m_status, &StatusPanels::cancelClicked, this, &ViewerWindow::cancelWork);
  // The order a new list is sorted in, until a kept layout says otherwise.
  m_tree->header()->setSortIndicator(static_cast<int>(view::Column::Received), Qt::DescendingOrder);
  layoutManager().add(m_infoPanel, {"Height"});
  layoutManager().add(m_tree, {}, {}, &LayoutManagerVstLayout::create);
  connect(m_work, &BackgroundWork::progressed, m_status, &StatusPanels::showProgress);
  // The progress starts at 0 of 0 until progressed brings real figures. setControls() asks the
  // work object itself through isBusy() and does not use the flag passed here.
  connect(m_work, &BackgroundWork::runningChanged, this, [this](bool running) {
    m_model->setReadOnly(running);
    if (running) {
      m_status->showProgress(0, 0);
    } else {
      m_status->hideProgress();
    }
    setControls();
  });
  // No store is open yet, so this disables the store's commands and leaves the filter's two input
  // fields usable.
  setControls();
}

// The work uses the store, which goes before the work object, a child, would be deleted.
ViewerWindow::~ViewerWindow() {
  m_work->abandon();
}

// A type with no translation comes back unchanged, so names of programs pass through and only
// words such as "EML folder" are translated.
QString ViewerWindow::storeTypeCaption() const {
  return QCoreApplication::translate("StoreType", m_core->store().storeType().c_str());
}

// Qt sends LanguageChange when a translator is installed or removed. The base class still gets the
// event afterwards.
void ViewerWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// Changes texts only, so it can run at any time after the constructor has built the widgets.
void ViewerWindow::retranslate() {
  m_filterLabel->setText(tr("Filter:"));
  // Replacing the text of existing items keeps the user's choice, which clearing and refilling the
  // box would lose. buildFilterBar() has created exactly this many items.
  for (int i = 0; i < view::kFilterFieldCount; ++i) {
    m_fieldChoice->setItemText(i, filterFieldCaption(static_cast<view::FilterField>(i)));
  }
  m_filterAction->setText(tr("Filter"));
  m_filterAction->setToolTip(tr("Switch filter on/off"));
  m_filterAction->setStatusTip(tr("Set filter on/off"));
  m_viewAction->setText(tr("Message view..."));
  m_viewAction->setStatusTip(tr("View message details"));
  m_collectAction->setText(tr("Collect e-mail addresses..."));
  m_collectAction->setStatusTip(tr("Collect e-mail addresses..."));
  m_checkAll->setText(tr("Check All"));
  m_uncheckAll->setText(tr("Uncheck All"));
  m_invertSelection->setText(tr("Invert Selection"));
  m_messagesMenu->setTitle(tr("Messages"));
  m_saveMenu->setTitle(tr("Save"));
  m_saveMenu->menuAction()->setStatusTip(tr("Save selected messages"));
  // Indexed by the SaveMode number kept in each item's data, so the captions must stand in the
  // order of that enum, and a new mode in the menu needs a caption here.
  const QString saveCaptions[] = {tr("E-mail..."), tr("Body only..."), tr("Attachments only..."),
                                  tr("Mailbox file...")};
  for (QAction* item : m_saveMenu->actions()) {
    // A separator has no data, and toInt() would turn that into 0, the first caption.
    if (!item->isSeparator()) item->setText(saveCaptions[item->data().toInt()]);
  }
  // The name must match the one buildMenus() sets, since the result is used directly.
  m_saveMenu->findChild<QAction*>("mmSaveMbox")
      ->setStatusTip(tr("Save selected messages in one mailbox file for another mail program"));
  // A list of collected addresses keeps its caption until the panel is written again.
  if (!m_showsAddresses) m_infoPanel->setCaption(tr("Information"));
  m_model->retranslate();
  // An empty panel means that no store type has been shown yet, and it stays empty.
  if (!m_status->panelText(1).isEmpty()) m_status->setPanelText(1, storeTypeCaption());
  setStatus();
}

// Returning true ends the handling of the key release here. Enter with Ctrl, Shift or Alt held
// does not toggle and goes on as usual.
bool ViewerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_searchText->lineEdit() && event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers() == Qt::NoModifier) {
      toggleFilter();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ViewerWindow::buildFilterBar(QWidget* bar) {
  m_filterLabel = new QLabel(bar);
  m_filterLabel->setObjectName("Label1");
  m_fieldChoice->setObjectName("cbFilter");
  m_fieldChoice->setFixedWidth(210);
  // The items are placeholders, one for each field in the core's order, so an item's index is its
  // FilterField value.
  for (int i = 0; i < view::kFilterFieldCount; ++i) m_fieldChoice->addItem(QString());
  // Adding the first item to an empty combo box selects it; this goes back to no choice.
  m_fieldChoice->setCurrentIndex(-1);
  m_searchText->setObjectName("cbValue");
  m_searchText->setFixedWidth(185);
  m_searchText->setEditable(true);
  // Without this, Enter would add the typed text to the list, which refreshHistory() fills from
  // the filter's history.
  m_searchText->setInsertPolicy(QComboBox::NoInsert);
  m_filterButton->setObjectName("sbFilter");
  m_filterButton->setAutoRaise(true);
  // Enter toggles the filter when the key goes up: the combo box hands a pressed Enter to its
  // line edit a second time.
  m_searchText->lineEdit()->installEventFilter(this);

  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->addWidget(m_filterLabel);
  layout->addWidget(m_fieldChoice);
  layout->addWidget(m_searchText);
  layout->addWidget(m_filterButton);
  layout->addStretch(1);
}

void ViewerWindow::buildActions() {
  m_filterAction = new QAction(filterIcon(), QString(), this);
  m_filterAction->setObjectName("acFilter");
  m_filterAction->setCheckable(true);
  m_filterAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  // The shortcut works only while the focus is inside this window, so several store windows can
  // each have their own Ctrl+F.
  m_filterAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // The action's checked state follows the filter, not the click: toggling may be cancelled.
  connect(m_filterAction, &QAction::triggered, this, [this] {
    // Qt has already flipped the mark when triggered arrives. With the filter off, a click sets it
    // to checked, and this line puts it back to unchecked before toggleFilter() decides.
    // setChecked() does not emit triggered, so the handler does not call itself.
    m_filterAction->setChecked(m_core->filter().isOn());
    toggleFilter();
  });
  m_filterButton->setDefaultAction(m_filterAction);
  addAction(m_filterAction);

  m_viewAction = new QAction(this);
  m_viewAction->setObjectName("acView");
  connect(m_viewAction, &QAction::triggered, this, &ViewerWindow::viewMessage);

  m_collectAction = new QAction(this);
  m_collectAction->setObjectName("acCollect");
  connect(m_collectAction, &QAction::triggered, this, &ViewerWindow::collectAddresses);

  // Makes one command that changes check marks. The change runs on the core's list directly, so
  // the model must then be told, and the status text and the Save menu brought up to date.
  const auto addCheckCommand = [this](const char* name, auto change) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, change] {
      if (isBusy() || !m_core->isOpen()) return;
      change(m_core->list());
      m_model->checksChanged();
      setStatus();
      setControls();
    });
    // Being attached to the tree is also how setControls() finds these actions to enable or
    // disable them.
    m_tree->addAction(action);
    return action;
  };
  m_checkAll = addCheckCommand("CheckAll1", [](view::StoreView& list) { list.checkAll(); });
  m_uncheckAll = addCheckCommand("UncheckAll1", [](view::StoreView& list) { list.uncheckAll(); });
  m_invertSelection =
      addCheckCommand("InvertSelection1", [](view::StoreView& list) { list.invertSelection(); });
}

void ViewerWindow::buildMenus() {
  m_messagesMenu = new QMenu(this);
  m_messagesMenu->setObjectName("mmMsg");
  m_messagesMenu->addAction(m_filterAction);
  m_messagesMenu->addSeparator();
  m_saveMenu = m_messagesMenu->addMenu(QString());
  m_saveMenu->setObjectName("mmSaveAll");
  // These modes write into a folder and share one handler. The mode is kept twice: captured for
  // the handler, and as data for the caption lookup in retranslate().
  for (const view::SaveMode mode :
       {view::SaveMode::Eml, view::SaveMode::Body, view::SaveMode::Attachments}) {
    QAction* item = m_saveMenu->addAction(QString());
    item->setData(static_cast<int>(mode));
    connect(item, &QAction::triggered, this, [this, mode] { chooseFolderAndSave(mode); });
  }
  m_saveMenu->addSeparator();
  // The mailbox mode stands apart because its target is one file, so it has its own dialog and
  // handler.
  QAction* mailbox = m_saveMenu->addAction(QString());
  mailbox->setObjectName("mmSaveMbox");
  mailbox->setData(static_cast<int>(view::SaveMode::Mbox));
  connect(mailbox, &QAction::triggered, this, &ViewerWindow::chooseFileAndExport);
  m_messagesMenu->addSeparator();
  m_messagesMenu->addAction(m_viewAction);
  m_messagesMenu->addSeparator();
  m_messagesMenu->addAction(m_collectAction);
}

// Nothing is remembered between calls, so it must be called again after a change to the open
// store, the running work or the check marks.
void ViewerWindow::setControls() {
  const bool open = m_core->isOpen();
  const bool idle = !isBusy();
  // The evaluation stops at the first false condition, so the list is not touched while no store
  // is open or work is running.
  m_saveMenu->setEnabled(open && idle && m_core->list().checkedCount() > 0);
  // Unlike the other commands, viewing does not wait for running work to end.
  m_viewAction->setEnabled(open && m_tree->currentIndex().isValid());
  m_filterAction->setEnabled(open && idle);
  m_collectAction->setEnabled(open && idle);
  for (QAction* action : m_tree->actions()) action->setEnabled(open && idle);
  m_fieldChoice->setEnabled(idle);
  m_searchText->setEnabled(idle);
}

bool ViewerWindow::isBusy() const {
  return m_work->isRunning();
}

void ViewerWindow::waitForWork() {
  m_work->wait();
}

void ViewerWindow::cancelWork() {
  m_work->cancel();
}

// With no store open the panel keeps the text it had.
void ViewerWindow::setStatus() {
  if (!m_core->isOpen()) return;
  m_status->setPanelText(0, QString::fromStdString(m_core->statusText()));
}

// The stopwatch counts milliseconds and the core expects seconds: 1500 becomes 1.5. The stopwatch
// must have been started before.
void ViewerWindow::showElapsed(const QString& before) {
  const QString elapsed =
      QString::fromStdString(view::elapsedTimeText(m_stopwatch.elapsed() / 1000.0, m_core->texts()));
  m_status->setPanelText(2, before.isEmpty() ? elapsed : before + " - " + elapsed);
}

// There are three outcomes: lines show the panel, no lines with hideWhenEmpty hide it, and no
// lines without it leave the panel as it was, with an empty memo.
void ViewerWindow::showInformation(const std::vector<std::string>& lines, bool hideWhenEmpty) {
  m_memo->setPlainText(retoldLines(lines));
  if (!lines.empty()) {
    m_infoPanel->show();
  } else if (hideWhenEmpty) {
    m_infoPanel->hide();
  }
}

QString ViewerWindow::cancelledText(qulonglong done) const {
  return QString::fromStdString(m_core->texts().compose(view::TextId::Cancelled, {std::to_string(done)}));
}

// Returns the pattern as it stands; a text with a value to fill in goes through compose(), as in
// cancelledText().
QString ViewerWindow::text(view::TextId id) const {
  return QString::fromStdString(m_core->texts().pattern(id));
}

// The typed text is saved first because clear() empties the edit field too. Adding items and
// resetting the index also change that field, so the text is put back last.
void ViewerWindow::refreshHistory() {
  const QString current = m_searchText->currentText();
  m_searchText->clear();
  for (const std::string& used : m_core->filter().history()) {
    m_searchText->addItem(QString::fromStdString(used));
  }
  m_searchText->setCurrentIndex(-1);
  m_searchText->setEditText(current);
}

void ViewerWindow::chooseFileAndExport() {
  // The overwrite question is exportMailbox's own.
  const QString file = QFileDialog::getSaveFileName(
      this, SaveDialog::caption(SaveDialog::FileKind::Mailbox), QString(),
      SaveDialog::fileFilter(SaveDialog::FileKind::Mailbox), nullptr,
      QFileDialog::DontConfirmOverwrite);
  // An empty name means that the dialog was cancelled.
  if (!file.isEmpty()) exportMailbox(file);
}

void ViewerWindow::chooseFolderAndSave(view::SaveMode mode) {
  const QString folder = QFileDialog::getExistingDirectory(
      this, text(view::TextId::SelectFolder), QString(),
      QFileDialog::ShowDirsOnly);
  // Here too an empty result means cancelled, and nothing is saved.
  if (!folder.isEmpty()) saveChecked(mode, folder);
}

}  // namespace lettora::gui
