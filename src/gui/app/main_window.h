// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QStringList>

#include <cstdint>

#include "controls/icons.h"
#include "layout/lm_form.h"
#include "stores/store.h"
#include "stores/store_path.h"
#include "text/locale.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace lettora::gui {

class UpdateCheck;
class UpdateNotice;
class WindowBar;

// The application's only top-level window: an MDI frame whose children are store windows and
// message windows, with a bar of buttons for them. It classifies a path and opens it into a
// new child, from its command line, from dropped files and from "&Open...". Its place, size
// and state and its options are kept between runs while "Persistent settings" is checked; every
// other window keeps its layout in the same storage.
class MainWindow : public QMainWindow, public LMForm {
  Q_OBJECT

 public:
  // `paths` open, in order, once the window is first shown.
  // Store windows list, sort and show dates in `locale`, which must outlive the window.
  MainWindow(QStringList paths, const text::Locale& locale, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Classifies the path and opens it; a path of no kind is ignored.
  void openPath(const QString& path);
  // Opens a path of a kind; an error box says when it does not exist.
  void openFile(const QString& path, stores::PathKind kind);
  // "&Open...": the open wizard, then the path and kind chosen in it.
  void openWithWizard();
  // The open wizard comes up as soon as the window is first shown (a start without paths).
  void openWizardOnceShown();
  // A new child with its caption, window image and window-bar hint, maximised.
  QMdiSubWindow* showChild(QWidget* child, const QString& caption, WindowImage image,
                           const QString& hint);

  QMdiArea* mdiArea() const { return m_mdiArea; }
  WindowBar* windowBar() const { return m_windowBar; }
  // "Evaluate attachment presence".
  bool evaluateAttachments() const;

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildMenus();
  void registerLayout();
  void retranslate();
  // The language at start-up: the one kept in the settings, else the kit's choice.
  void chooseStartLanguage();
  // The item of the language menu at `index` was clicked.
  void chooseLanguage(int index);
  void checkLanguageItem();
  void showAbout();
  // When "Check for updates on startup" is on and the setting "UpdateURL" names a page.
  void startUpdateCheck();
  void childActivated(QMdiSubWindow* window);
  void setControls();
  void showMessage(const stores::MessageView& view, stores::StoreKind kind, std::uint64_t size);
  QString uniqueChildName(const QString& role);

  QMdiArea* m_mdiArea;
  WindowBar* m_windowBar;
  UpdateNotice* m_updateNotice;
  UpdateCheck* m_updateCheck;
  QStringList m_startPaths;
  const text::Locale& m_locale;
  bool m_shown = false;
  bool m_wizardOnceShown = false;
  int m_childSerial = 0;

  QMenu* m_fileMenu;
  QAction* m_open;
  QAction* m_closeChild;
  QAction* m_exit;
  QMenu* m_optionsMenu;
  QAction* m_evaluateAttachments;
  QAction* m_recoverDeleted;  // "Look for deleted messages", for store windows opened later
  QAction* m_checkUpdate;
  QAction* m_persistent;
  QMenu* m_windowsMenu;
  QAction* m_cascade;
  QAction* m_tileHorizontally;
  QAction* m_tileVertically;
  QMenu* m_languageMenu;
  QMenu* m_helpMenu;
  QAction* m_about;
  QAction* m_mergedMenu = nullptr;
};

}  // namespace lettora::gui
