// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "layout/lm_form.h"
#include "stores/store.h"
#include "view/message_saver.h"
#include "view/store_window.h"
#include "viewer/save_dialog.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QToolButton;

namespace lettora::gui {

class BackgroundWork;
class CollapsiblePanel;
class EntryListModel;
class EntryTreeView;
class StatusPanels;

// A store window: the filter bar, the message list and the information panel over the core's
// store window. Opening the store, filtering, saving and collecting addresses run on a worker
// thread; the window stays painted and the commands that would change the list meanwhile are
// disabled, while the status bar shows the progress and a Cancel button. The list's columns
// and sort order and the information panel's height are kept between runs.
class ViewerWindow : public QWidget, public LMForm {
  Q_OBJECT

 public:
  explicit ViewerWindow(stores::StoreOptions options, QWidget* parent = nullptr);
  ~ViewerWindow() override;

  // Starts opening the store; `openFailed` follows when it cannot be opened.
  void openFile(const QString& path, stores::StoreKind kind);
  // The menu "Messages" that the main window shows while this window is active.
  QMenu* messagesMenu() const { return m_messagesMenu; }
  // Enables the window's commands.
  void setControls();
  bool isBusy() const;
  // Waits until the running work has ended and its results are shown.
  void waitForWork();

  const view::StoreWindow& core() const { return *m_core; }
  EntryTreeView* tree() const { return m_tree; }
  EntryListModel* model() const { return m_model; }
  StatusPanels* statusPanels() const { return m_status; }

  // The commands, for the menus and for whoever drives the window.
  void toggleFilter();
  void saveChecked(view::SaveMode mode, const QString& folder);
  // Writes the checked messages into one mailbox file; a file already there is replaced only
  // when the user confirms it.
  void exportMailbox(const QString& file);
  void collectAddresses();
  void viewMessage();
  void cancelWork();

 signals:
  void openFailed();
  void messageViewRequested(const stores::MessageView& view, stores::StoreKind kind,
                            std::uint64_t size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  // The store's type, translated where it is a word.
  QString storeTypeCaption() const;
  void buildFilterBar(QWidget* bar);
  void buildActions();
  void buildMenus();
  void startWork(const QString& statusText,
                 std::function<void(const Progress&)> work,
                 std::function<void(std::exception_ptr)> finished);
  void showListing();
  void setStatus();
  void showElapsed(const QString& before = {});
  void showInformation(const std::vector<std::string>& lines, bool hideWhenEmpty);
  void headerClicked(int column);
  // The header's sort glyph where the core's list is sorted.
  void showSortIndicator();
  void chooseFolderAndSave(view::SaveMode mode);
  void chooseFileAndExport();
  // Runs `save` on the worker with callbacks that ask and report through this window; a file
  // that cannot be written is asked for again as a file of `kind`.
  void runSave(SaveDialog::FileKind kind,
               std::function<view::SaveResult(const view::SaveCallbacks&)> save);
  void refreshHistory();
  QString cancelledText(qulonglong done) const;
  // A text of the window's catalog.
  QString text(view::TextId id) const;
  bool askNewFileName(SaveDialog::FileKind kind, const std::string& problem,
                      std::string& target);

  std::unique_ptr<view::StoreWindow> m_core;
  BackgroundWork* m_work;
  QElapsedTimer m_stopwatch;

  QLabel* m_filterLabel = nullptr;
  QComboBox* m_fieldChoice;
  QComboBox* m_searchText;
  QToolButton* m_filterButton;
  EntryTreeView* m_tree;
  EntryListModel* m_model;
  QSplitter* m_splitter;
  CollapsiblePanel* m_infoPanel;
  QPlainTextEdit* m_memo;
  StatusPanels* m_status;
  // The information panel shows collected addresses under their own caption.
  bool m_showsAddresses = false;

  QAction* m_filterAction;
  QAction* m_viewAction;
  QAction* m_collectAction;
  QAction* m_checkAll;
  QAction* m_uncheckAll;
  QAction* m_invertSelection;
  QMenu* m_messagesMenu;
  QMenu* m_saveMenu;
};

}  // namespace lettora::gui
