// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "app/about_box.h"
#include "app/update_check.h"
#include "app/update_notice.h"
#include "controls/window_bar.h"
#include "discovery/open_wizard.h"
#include "discovery/profile_folders_setting.h"
#include "layout/layout_manager_registry_storage.h"
#include "message/message_window.h"
#include "texts/language_setting.h"
#include "texts/languages.h"
#include "texts/message_boxes.h"
#include "texts/system_menu_texts.h"
#include "viewer/viewer_window.h"

namespace lettora::gui {
namespace {

// The caption of a store's window: a folder's own name, a file's name without its extension.
QString storeCaption(const QString& path, stores::PathKind kind) {
  const QFileInfo info(path);
  // Made absolute first, since a relative path such as "." does not contain the folder's name.
  if (kind == stores::PathKind::EmlFolder) return QFileInfo(info.absoluteFilePath()).fileName();
  // Only the last extension goes: "inbox.old.dbx" gives "inbox.old". For ".dbx" nothing would
  // remain, so the whole file name is used.
  return info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName();
}

}  // namespace

MainWindow::MainWindow(QStringList paths, const text::Locale& locale, QWidget* parent)
    : QMainWindow(parent),
      LMForm(*this, "Twnd_lt_Main", true, kDefaultFormOptions, true),
      m_mdiArea(new QMdiArea(this)),
      m_windowBar(new WindowBar(m_mdiArea, this)),
      m_updateNotice(new UpdateNotice(this)),
      m_updateCheck(new UpdateCheck(LETTORA_VERSION, this)),
      m_startPaths(std::move(paths)),
      m_locale(locale) {
  setObjectName("wnd_lt_Main");
  setWindowTitle("Tarnix Lettora");
  setWindowIcon(applicationIcon());
  setAcceptDrops(true);
  resize(1024, 800);
  // Without a screen there is nothing to centre on, and the window is not moved.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // rect() starts at 0,0, so its centre is the offset from the window's corner to its middle. On
    // an available area of 1920 by 1040 at the origin, 959,519 minus 511,399 puts the corner at
    // 448,120.
    move(screen->availableGeometry().center() - rect().center());
  }

  connect(m_updateCheck, &UpdateCheck::newVersionAvailable, m_updateNotice,
          &UpdateNotice::showFor);

  m_mdiArea->setObjectName("MDIClient");
  m_mdiArea->setBackground(QColor(79, 82, 87));
  m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* centre = new QWidget(this);
  auto* layout = new QVBoxLayout(centre);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_updateNotice);
  layout->addWidget(m_windowBar);
  // Only the area has a stretch factor, so it takes the spare height and the notice and the window
  // bar keep their own.
  layout->addWidget(m_mdiArea, 1);
  setCentralWidget(centre);

  // The order of these steps matters. buildMenus creates the actions that registerLayout hands to
  // the layout manager, and registerLayout sets the storage from which chooseStartLanguage reads
  // the stored code. retranslate then fills in the captions, as the menus are made with empty
  // texts. The activation and language signals are connected last, when the menus that their
  // handlers touch exist.
  buildMenus();
  registerLayout();
  chooseStartLanguage();
  retranslate();
  connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::childActivated);
  connect(&languages(), &Languages::languageChanged, this, &MainWindow::checkLanguageItem);
  // With no child window yet, this disables the close command from the start.
  setControls();
}

MainWindow::~MainWindow() {
  // Children are hidden and deleted while the frame goes; neither their activation nor their
  // destruction may reach this half-gone window.
  for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QMainWindow::changeEvent(event);
}

void MainWindow::retranslate() {
  m_updateNotice->setText(tr("New version is available. Click here to download it."));
  m_fileMenu->setTitle(tr("File"));
  m_open->setText(tr("&Open..."));
  m_closeChild->setText(tr("Close"));
  m_exit->setText(tr("Exit"));
  m_optionsMenu->setTitle(tr("Options"));
  m_evaluateAttachments->setText(tr("Evaluate attachment presence"));
  m_recoverDeleted->setText(tr("Look for deleted messages"));
  m_checkUpdate->setText(tr("Check for updates on startup"));
  m_persistent->setText(tr("Persistent settings"));
  m_windowsMenu->setTitle(tr("&Windows"));
  m_cascade->setText(tr("&Cascade"));
  m_tileHorizontally->setText(tr("Tile &Horizontally"));
  m_tileVertically->setText(tr("&Tile Vertically"));
  m_languageMenu->setTitle(tr("Language"));
  m_helpMenu->setTitle(tr("Help"));
  m_about->setText(tr("About"));
  // The child windows' system menus carry texts as well, so the open ones are renewed along with
  // the menu bar.
  for (QMdiSubWindow* child : m_mdiArea->subWindowList()) retranslateSystemMenu(*child);
}

void MainWindow::buildMenus() {
  m_fileMenu = menuBar()->addMenu(QString());
  m_fileMenu->setObjectName("mmFile");
  m_open = m_fileMenu->addAction(QString(), this, &MainWindow::openWithWizard);
  m_open->setObjectName("acOpen");
  m_open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  m_closeChild = m_fileMenu->addAction(QString(), m_mdiArea, &QMdiArea::closeActiveSubWindow);
  m_closeChild->setObjectName("acCloseChild");
  m_fileMenu->addSeparator();
  m_exit = m_fileMenu->addAction(QString(), this, &QWidget::close);
  m_exit->setObjectName("acExit");

  m_optionsMenu = menuBar()->addMenu(QString());
  m_optionsMenu->setObjectName("mmOptions");
  m_evaluateAttachments = m_optionsMenu->addAction(QString());
  m_evaluateAttachments->setObjectName("mmEAP");
  m_evaluateAttachments->setCheckable(true);
  m_evaluateAttachments->setChecked(true);
  m_recoverDeleted = m_optionsMenu->addAction(QString());
  m_recoverDeleted->setObjectName("mmRecoverDeleted");
  m_recoverDeleted->setCheckable(true);
  m_optionsMenu->addSeparator();
  m_checkUpdate = m_optionsMenu->addAction(QString());
  m_checkUpdate->setObjectName("acCheckUpdate");
  m_checkUpdate->setCheckable(true);
  m_optionsMenu->addSeparator();
  m_persistent = m_optionsMenu->addAction(QString());
  m_persistent->setObjectName("acPersistent");
  m_persistent->setCheckable(true);

  m_windowsMenu = menuBar()->addMenu(QString());
  m_windowsMenu->setObjectName("mmWindows");
  m_cascade = m_windowsMenu->addAction(QString(), m_mdiArea, &QMdiArea::cascadeSubWindows);
  m_cascade->setObjectName("WindowCascade");
  m_tileHorizontally = m_windowsMenu->addAction(QString(), m_mdiArea, &QMdiArea::tileSubWindows);
  m_tileHorizontally->setObjectName("WindowTileHorizontal");
  m_tileVertically = m_windowsMenu->addAction(QString(), this, [this] {
    // Side by side: each child as tall as the area, the width shared.
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList();
    // Besides having nothing to tile, an empty list would make the division below divide by zero.
    if (children.isEmpty()) return;
    // The division drops the remainder: 1000 pixels for three children give widths of 333 at 0,
    // 333 and 666, with one pixel left free at the right.
    const int width = m_mdiArea->viewport()->width() / static_cast<int>(children.size());
    int x = 0;
    for (QMdiSubWindow* child : children) {
      // Children open maximised, see showChild, and have to return to the normal state before a
      // geometry of their own can place them side by side.
      child->showNormal();
      child->setGeometry(x, 0, width, m_mdiArea->viewport()->height());
      x += width;
    }
  });
  m_tileVertically->setObjectName("WindowTileVertical");
  // The list of children follows the three window commands.
  connect(m_windowsMenu, &QMenu::aboutToShow, this, [this] {
    // The entries are built anew each time the menu opens, so titles and the check mark are
    // current. The property marks what an earlier opening added, the separator included; the fixed
    // commands lack it, read as false and stay. actions() returns a list of its own, so deleting
    // an action, which also takes it out of the menu, does not disturb the loop.
    for (QAction* action : m_windowsMenu->actions()) {
      if (action->property("childEntry").toBool()) delete action;
    }
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList();
    if (!children.isEmpty()) m_windowsMenu->addSeparator()->setProperty("childEntry", true);
    for (QMdiSubWindow* child : children) {
      QAction* item = m_windowsMenu->addAction(child->windowTitle(), this,
                                               [this, child] { m_mdiArea->setActiveSubWindow(child); });
      item->setProperty("childEntry", true);
      item->setCheckable(true);
      item->setChecked(child == m_mdiArea->activeSubWindow());
    }
  });

  m_languageMenu = menuBar()->addMenu(QString());
  m_languageMenu->setObjectName("mmLang");

  m_helpMenu = menuBar()->addMenu(QString());
  m_helpMenu->setObjectName("mmHelp");
  m_about = m_helpMenu->addAction(QString(), this, &MainWindow::showAbout);
  m_about->setObjectName("acAbout");
  m_about->setShortcut(QKeySequence(Qt::Key_F1));
}

void MainWindow::chooseStartLanguage() {
  Languages& kit = languages();
  // The start code applies only if no language is set yet. A code kept in the storage comes second
  // and so wins over it; if that one cannot be set, no message appears.
  if (kit.code().isEmpty()) kit.setCode(kit.startCode());
  if (const QString stored = storedLanguageCode(*layoutManager().storage()); !stored.isEmpty()) {
    kit.setCode(stored);
  }

  // One radio item per language, in the kit's order; none at all hides the menu.
  auto* group = new QActionGroup(m_languageMenu);
  const QList<Language>& available = kit.available();
  for (int i = 0; i < available.size(); ++i) {
    QAction* item = m_languageMenu->addAction(available[i].name);
    item->setCheckable(true);
    // The position in available() is what checkLanguageItem later compares with the current
    // language.
    item->setData(i);
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, i] { chooseLanguage(i); });
  }
  m_languageMenu->menuAction()->setVisible(!available.isEmpty());
  checkLanguageItem();
}

void MainWindow::chooseLanguage(int index) {
  Languages& kit = languages();
  const QList<Language>& available = kit.available();
  if (index >= available.size()) return;
  // A language that is already in use, compared without regard to case, is not loaded again.
  // setCode is called only for a different one, and its failure is what brings up the message.
  if (available[index].code.compare(kit.code(), Qt::CaseInsensitive) != 0 &&
      !kit.setCode(available[index].code)) {
    showError(this, tr("The language \"%1\" cannot be loaded.").arg(available[index].name));
  }
  // Needed after a failure too: the click has already moved the radio mark to the chosen item, and
  // this puts it back on the language in use.
  checkLanguageItem();
}

void MainWindow::checkLanguageItem() {
  const int current = languages().indexOf(languages().code());
  // setChecked emits toggled but not triggered, so moving the mark does not call chooseLanguage
  // again. If no item has the current position, all end up unchecked.
  for (QAction* item : m_languageMenu->actions()) item->setChecked(item->data().toInt() == current);
}

void MainWindow::registerLayout() {
  // Set before anything reads from it: the start language, the update check and the wizard's
  // profile folders all go through this storage.
  layoutManager().setStorage(LayoutManagerRegistryStorage::forProgram());
  becomeMainForm();
  for (QAction* option : {m_persistent, m_checkUpdate, m_evaluateAttachments, m_recoverDeleted}) {
    layoutManager().add(option, {"Checked"});
  }
  // Nothing is kept while "Persistent settings" is off, the option itself included: its
  // stored check stays and comes back at the next start.
  connect(&layoutManager(), &LayoutManager::afterRestore, this,
          [this] { setLayoutReadOnly(!m_persistent->isChecked()); });
  connect(m_persistent, &QAction::toggled, this, [this](bool on) { setLayoutReadOnly(!on); });
  connect(&layoutManager(), &LayoutManager::afterSave, this, [this] {
    // The language is not among the options added above, so it is written separately after a save.
    // An empty code means that no language is set, and the stored one is then left as it is.
    if (const QString& code = languages().code(); !code.isEmpty()) {
      storeLanguageCode(*layoutManager().storage(), code);
    }
  });
  // Once per run, with the option as it was kept.
  connect(&layoutManager(), &LayoutManager::afterRestore, this, &MainWindow::startUpdateCheck,
          Qt::SingleShotConnection);
}

bool MainWindow::evaluateAttachments() const {
  return m_evaluateAttachments->isChecked();
}

void MainWindow::openPath(const QString& path) {
  // Start paths, dropped files and paths handed over by a later start all come through here. One
  // that is classified as None is passed over without a message, while a failure in openFile is
  // reported.
  const stores::PathKind kind = stores::classifyPath(path.toStdString());
  if (kind != stores::PathKind::None) openFile(path, kind);
}

void MainWindow::openFile(const QString& path, stores::PathKind kind) {
  try {
    // Checked before a child window is made, so a path that fails here shows its message and
    // leaves no empty window behind.
    stores::requireExistingPath(path.toStdString(), kind);
  } catch (const std::exception& e) {
    showError(this, QString::fromStdString(e.what()));
    return;
  }
  const QString fullPath = QFileInfo(path).absoluteFilePath();
  if (kind == stores::PathKind::EmlFile) {
    auto* message = new MessageWindow(m_locale);
    QMdiSubWindow* window =
        showChild(message, QFileInfo(path).fileName(), windowImageOf(kind), fullPath);
    // The window is already on show when the file is read. If reading fails it is closed again,
    // and its delete-on-close attribute then removes it together with the message widget.
    if (!message->openFile(fullPath)) window->close();
    return;
  }
  stores::StoreOptions options;
  options.evaluateAttachments = evaluateAttachments();
  options.recoverDeleted = m_recoverDeleted->isChecked();
  // Passed by address, so m_locale has to stay alive for as long as the options are in use.
  options.locale = &m_locale;
  auto* viewer = new ViewerWindow(options);
  QMdiSubWindow* window =
      showChild(viewer, storeCaption(path, kind), windowImageOf(kind), fullPath);
  // Both connections are made before viewer->openFile below, so that a failure signalled during
  // that call already closes the window.
  connect(viewer, &ViewerWindow::openFailed, window, &QMdiSubWindow::close);
  connect(viewer, &ViewerWindow::messageViewRequested, this, &MainWindow::showMessage);
  // Puts the viewer's menu in the menu bar without waiting for the area's own activation signal.
  // If that signal comes as well, the comparison with m_mergedMenu keeps the menu from being
  // inserted twice.
  childActivated(window);
  // A path kind without a store kind of its own is opened as Outlook Express.
  viewer->openFile(fullPath,
                   stores::storeKindOf(kind).value_or(stores::StoreKind::OutlookExpress));
}

QString MainWindow::uniqueChildName(const QString& role) {
  // A serial number, not the clock: two children made in the same millisecond differ too.
  return role + QString::number(++m_childSerial);
}

QMdiSubWindow* MainWindow::showChild(QWidget* child, const QString& caption, WindowImage image,
                                     const QString& hint) {
  const bool isViewer = qobject_cast<ViewerWindow*>(child) != nullptr;
  // Both roles draw on the same counter: with it at 4, a viewer becomes "mdi_lt_Viewer5" and the
  // next message "mdi_lt_Msg6".
  child->setObjectName(uniqueChildName(isViewer ? "mdi_lt_Viewer" : "mdi_lt_Msg"));
  child->setWindowTitle(caption);
  child->setWindowIcon(windowImage(image));
  QMdiSubWindow* window = m_mdiArea->addSubWindow(child);
  noteSystemMenuTexts(*window);
  // Without this, closing would only hide the child: it would stay in subWindowList, and the
  // destroyed signal connected below would not come to update the controls.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowIcon(windowImage(image));
  m_windowBar->addWindow(window, windowImage(image), hint);
  window->showMaximized();
  connect(window, &QObject::destroyed, this, [this] { setControls(); });
  setControls();
  return window;
}

void MainWindow::showMessage(const stores::MessageView& view, stores::StoreKind kind,
                             std::uint64_t size) {
  auto* message = new MessageWindow(m_locale);
  // Caption and hint come from the view, since a message inside a store has no file path of its
  // own to take them from.
  showChild(message, QString::fromStdString(view.caption), WindowImage::MessageFromStore,
            QString::fromStdString(view.hint));
  message->openMessage(view, kind, size);
}

void MainWindow::childActivated(QMdiSubWindow* window) {
  // The active store window's menu "Messages" stands in the menu bar before "&Windows".
  auto* viewer = window ? qobject_cast<ViewerWindow*>(window->widget()) : nullptr;
  // The area passes null when its last active child is deactivated. A null window or a message
  // window gives no wanted menu, so the one in the bar is only taken out.
  QAction* wanted = viewer ? viewer->messagesMenu()->menuAction() : nullptr;
  if (wanted != m_mergedMenu) {
    if (m_mergedMenu) menuBar()->removeAction(m_mergedMenu);
    if (wanted) menuBar()->insertAction(m_windowsMenu->menuAction(), wanted);
    m_mergedMenu = wanted;
    if (wanted) {
      // The menu can be destroyed while it is still merged, and a later removeAction would then
      // get a dangling pointer, so the pointer is cleared here. The comparison matters when
      // another viewer's menu has been merged meanwhile: the end of the old one must not clear the
      // pointer to the new one.
      connect(wanted, &QObject::destroyed, this, [this, wanted] {
        if (m_mergedMenu == wanted) m_mergedMenu = nullptr;
      });
    }
  }
  setControls();
}

void MainWindow::setControls() {
  m_closeChild->setEnabled(!m_mdiArea->subWindowList().isEmpty());
  // The viewer has controls that depend on its own state, so the active one is asked to update
  // them too.
  if (QMdiSubWindow* active = m_mdiArea->activeSubWindow()) {
    if (auto* viewer = qobject_cast<ViewerWindow*>(active->widget())) viewer->setControls();
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Show events come again, for instance when a hidden window is shown once more, but the start
  // paths must open only once.
  if (m_shown) return;
  m_shown = true;
  // Once the window is up, so that error boxes have it as their parent.
  QTimer::singleShot(0, this, [this] {
    // The paths open one after the other in the order given, and the wizard, if it was asked for,
    // follows after them.
    for (const QString& path : std::as_const(m_startPaths)) openPath(path);
    if (m_wizardOnceShown) openWithWizard();
  });
}

void MainWindow::startUpdateCheck() {
  // Connected to afterRestore, because only then does the option hold its kept state rather than
  // the unchecked one from buildMenus.
  if (!m_checkUpdate->isChecked()) return;
  const QUrl page = updatePage(layoutManager().storage()->readString({}, "UpdateURL", {}));
  // An empty address from updatePage means that no check is made.
  if (!page.isEmpty()) m_updateCheck->run(page);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The children are closed before the frame handles its own closing. The Exit command takes this
  // way too, as it calls close().
  m_windowBar->closeAll();
  QMainWindow::closeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Qt delivers a drop only if the drag was accepted here. The test is coarse: whether a URL is a
  // local file is decided in dropEvent.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    // A dragged web link is a URL as well but has no local path, so it is skipped and the others
    // still open.
    if (url.isLocalFile()) openPath(url.toLocalFile());
  }
  event->acceptProposedAction();
}

void MainWindow::openWithWizard() {
  OpenWizard wizard(
      [this] {
        // Passed as a function rather than as a finished value, so the profile folders are read
        // from the storage anew at each call.
        return discovery::StoreSources::ofCurrentUser(
            windowsProfileFolders(*layoutManager().storage()));
      },
      m_locale, this);
  wizard.setEvaluateAttachments(evaluateAttachments());
  // A cancelled wizard opens nothing and leaves the attachment option as it was, even if it was
  // changed in the wizard.
  if (wizard.exec() != QDialog::Accepted) return;
  // Must come before openFile, which reads the option for the new store; set afterwards, the
  // wizard's choice would miss the very store it was made for.
  m_evaluateAttachments->setChecked(wizard.evaluateAttachments());
  openFile(wizard.chosenPath(), wizard.chosenKind());
}

void MainWindow::openWizardOnceShown() {
  // Only sets a flag, which the timer started by the first showEvent reads. The call therefore has
  // to come before that timer fires; a later one opens nothing.
  m_wizardOnceShown = true;
}

void MainWindow::showAbout() {
  AboutBox about(this);
  // exec returns only once the box is closed, so it can live on the stack although it has a
  // parent.
  about.exec();
}

}  // namespace lettora::gui
