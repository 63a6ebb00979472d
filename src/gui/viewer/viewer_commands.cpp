// SPDX-License-Identifier: GPL-3.0-or-later
// The store window's long work: opening, filtering, saving and collecting run on the worker
// thread; what they change in the list is applied here, on the UI thread, when they end.
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QThread>

#include <memory>

#include "controls/collapsible_panel.h"
#include "texts/message_boxes.h"
#include "view/address_collection.h"
#include "view/mbox_export.h"
#include "viewer/background_work.h"
#include "viewer/entry_list_model.h"
#include "viewer/entry_tree_view.h"
#include "viewer/save_dialog.h"
#include "viewer/status_panels.h"
#include "viewer/viewer_window.h"

namespace lettora::gui {
namespace {

// Drives the store window's long commands. Each goes through startWork(), which pairs a worker
// part that computes with a closing part that updates the widgets after the worker has ended. The
// two share a result object where there is one to hand over, and questions or log lines arising
// during a save are sent to the UI thread. The worker reads the core's list, so commands that
// would change it first check isBusy(). Reading a single message is done directly, without the
// worker.
QString errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromStdString(e.what());
  }
}

Qt::SortOrder sortOrderOf(view::SortDirection direction) {
  return direction == view::SortDirection::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
}

}  // namespace

// Nothing else may be running, as BackgroundWork::start() asserts. The stopwatch starts here, so
// elapsed times cover the work itself and not the questions asked before it.
void ViewerWindow::startWork(const QString& statusText, std::function<void(const Progress&)> work,
                             std::function<void(std::exception_ptr)> finished) {
  m_status->setPanelText(2, statusText);
  m_stopwatch.restart();
  m_work->start(std::move(work), std::move(finished));
}

void ViewerWindow::openFile(const QString& path, stores::StoreKind kind) {
  m_memo->clear();
  const std::filesystem::path file = path.toStdString();
  startWork(
      text(view::TextId::Loading),
      [this, file, kind](const Progress& progress) { m_core->openFile(file, kind, progress); },
      [this](std::exception_ptr error) {
        // Set before the error check, so the store type is shown after a failed opening as well.
        m_status->setPanelText(1, storeTypeCaption());
        if (error) {
          m_status->setPanelText(2, text(view::TextId::LoadFailed));
          showError(this, errorText(error));
          emit openFailed();
          return;
        }
        showListing();
      });
}

// Brings a newly opened store on screen: sort, attach to the model, then fill the panels. Sorting
// before setList() means the view sees one reset with the rows already in order.
void ViewerWindow::showListing() {
  view::StoreView& list = m_core->list();
  // Sorted once by what the header shows, as a newly opened list is; the header may show a
  // kept order.
  const QHeaderView& header = *m_tree->header();
  const int column = header.sortIndicatorSection();
  // A section outside the columns, such as -1 or kColumnCount itself, is no sort column; the list
  // then keeps its own column and direction.
  if (column >= 0 && column < view::kColumnCount) {
    list.sort(static_cast<view::Column>(column), header.sortIndicatorOrder() == Qt::AscendingOrder
                                                     ? view::SortDirection::Ascending
                                                     : view::SortDirection::Descending);
  } else {
    list.sort(list.sortColumn(), list.sortDirection());
  }
  m_model->setList(&list);
  showSortIndicator();
  const stores::Store& store = m_core->store();
  showInformation(store.problems(), store.kind() == stores::StoreKind::EmlFile);
  // A cancelled listing still shows the entries found so far, with a text saying how many.
  showElapsed(store.listingCancelled() ? cancelledText(list.entryCount()) : QString());
  setStatus();
  setControls();
}

void ViewerWindow::showSortIndicator() {
  const view::StoreView& list = m_core->list();
  m_tree->header()->setSortIndicator(static_cast<int>(list.sortColumn()),
                                     sortOrderOf(list.sortDirection()));
}

// The header has moved its sort glyph by the time this runs, so the glyph is set from the list at
// the end whether or not anything was sorted. The list itself picks the new column and direction.
void ViewerWindow::headerClicked(int column) {
  if (!m_core->isOpen()) return;
  if (!isBusy()) {
    view::StoreView& list = m_core->list();
    m_model->changeOrder([&] { list.treeHeaderClick(static_cast<view::Column>(column)); });
    m_tree->syncHiddenRows();
  }
  // While work runs the glyph goes back to where the list is sorted.
  showSortIndicator();
}

// Switching off needs no message contents and happens at once; switching on evaluates the entries
// on the worker and changes the list in the closing part.
void ViewerWindow::toggleFilter() {
  if (!m_core->isOpen() || isBusy()) return;
  view::MessageFilter& filter = m_core->filter();
  if (filter.isOn()) {
    m_stopwatch.restart();
    filter.setOn(false);
    view::MessageFilter::showAllEntries(m_core->list());
    m_tree->syncHiddenRows();
    m_filterAction->setChecked(false);
    showElapsed();
    setStatus();
    return;
  }
  const int field = m_fieldChoice->currentIndex();
  // The combo box gives -1 when no field is chosen, which becomes "no field". Other indexes are
  // cast directly, so its items must stand in the order of view::FilterField.
  filter.setField(field < 0 ? std::nullopt
                            : std::optional(static_cast<view::FilterField>(field)));
  filter.setText(m_searchText->currentText().toStdString());
  filter.rememberText();
  refreshHistory();
  // Shared by both parts: the worker fills it, and the closing part reads it after the thread has
  // ended, so it needs no lock.
  auto pass = std::make_shared<view::FilterPass>();
  startWork(
      text(view::TextId::Filtering),
      [this, pass](const Progress& progress) {
        *pass = m_core->filter().evaluate(m_core->list(), m_core->loader(), progress);
      },
      [this, pass](std::exception_ptr error) {
        if (error) pass->error = errorText(error).toStdString();
        if (pass->cancelled) {
          // A cancelled pass is discarded whole. The filter is not switched on and no rows are
          // hidden, so the next toggle starts a new pass.
          showElapsed(cancelledText(pass->decided));
          return;
        }
        m_core->filter().setOn(true);
        m_filterAction->setChecked(true);
        // The list is changed here and not in the worker, because the view reads it on the UI
        // thread. The rows are then hidden to match.
        view::MessageFilter::applyPass(m_core->list(), *pass);
        m_tree->syncHiddenRows();
        showElapsed();
        setStatus();
        if (pass->error) showError(this, QString::fromStdString(*pass->error));
      });
}

// Must run on the UI thread, as it opens a modal dialog. `target` changes when the user confirms
// and is left alone on Cancel.
bool ViewerWindow::askNewFileName(SaveDialog::FileKind kind, const std::string& problem,
                                  std::string& target) {
  QString name = QString::fromStdString(target);
  const bool retry =
      SaveDialog::askNewFileName(window(), kind, QString::fromStdString(problem), name);
  if (retry) target = name.toStdString();
  return retry;
}

void ViewerWindow::saveChecked(view::SaveMode mode, const QString& folder) {
  runSave(SaveDialog::FileKind::Message,
          [this, mode, target = folder.toStdString()](const view::SaveCallbacks& callbacks) {
            return view::saveAll(m_core->list(), m_core->loader(), mode, target, callbacks);
          });
}

void ViewerWindow::exportMailbox(const QString& file) {
  // Checked before the question, so that the user is not asked about an export that could not
  // start; runSave() checks again afterwards.
  if (!m_core->isOpen() || isBusy()) return;
  // exists() follows links and is false for a link whose target is gone, so isSymLink() is asked
  // too and such a link also needs confirmation.
  const bool exists = QFileInfo(file).exists() || QFileInfo(file).isSymLink();
  if (exists && !showWarningConfirmation(this, coreText(view::TextId::Overwrite, file))) return;
  runSave(SaveDialog::FileKind::Mailbox,
          [this, target = view::MboxTarget{file.toStdString(), exists}](
              const view::SaveCallbacks& callbacks) {
            return view::exportMbox(m_core->list(), m_core->loader(), target, callbacks);
          });
}

// The common frame of saving messages and exporting a mailbox: `save` does the writing on the
// worker and gets callbacks for progress, questions and reports. It returns without a word if no
// store is open or other work runs.
void ViewerWindow::runSave(SaveDialog::FileKind kind,
                           std::function<view::SaveResult(const view::SaveCallbacks&)> save) {
  if (!m_core->isOpen() || isBusy()) return;
  auto result = std::make_shared<view::SaveResult>();
  startWork(
      text(view::TextId::Saving),
      [this, result, kind, save = std::move(save)](const Progress& progress) {
        view::SaveCallbacks callbacks;
        // The question needs the UI thread; the worker waits for the answer.
        callbacks.askNewFileName = [this, kind](const std::string& problem, std::string& name) {
          bool retry = false;
          // The call blocks until the dialog is closed, which is why locals may be captured by
          // reference. It must come from the worker: from the UI thread itself a blocking call
          // would wait for itself forever.
          QMetaObject::invokeMethod(
              this, [&] { retry = askNewFileName(kind, problem, name); },
              Qt::BlockingQueuedConnection);
          return retry;
        };
        // Entries skipped and files given up are listed in the information panel.
        const auto report = [this](const std::string& line) {
          // Queued, so the worker does not wait. The line is therefore copied into the closure, as
          // the original may be gone when the panel appends it.
          QMetaObject::invokeMethod(
              this, [this, text = QString::fromStdString(line)] { m_memo->appendPlainText(text); },
              Qt::QueuedConnection);
        };
        callbacks.entrySkipped = report;
        callbacks.fileNotWritten = report;
        callbacks.progress = progress;
        callbacks.texts = &m_core->texts();
        *result = save(callbacks);
      },
      [this, result](std::exception_ptr error) {
        if (error) {
          showError(this, errorText(error));
          return;
        }
        const QString saved = QString::fromStdString(result->statusText(m_core->texts()));
        // After cancelling, both are shown: how far the run came, then what was saved.
        showElapsed(result->cancelled ? cancelledText(result->messages) + " " + saved : saved);
      });
}

void ViewerWindow::collectAddresses() {
  if (!m_core->isOpen() || isBusy()) return;
  // Filled by the worker and read in the closing part, which replaces the information panel's
  // contents only when the run was neither cancelled nor failed.
  auto collected = std::make_shared<view::CollectedAddresses>();
  startWork(
      QString(),
      [this, collected](const Progress& progress) {
        *collected = view::gatherEmail(m_core->store().entries(), m_core->locale(), progress,
                                       m_core->texts());
      },
      [this, collected](std::exception_ptr error) {
        m_status->setPanelText(2, QString());
        if (error) {
          showError(this, errorText(error));
          return;
        }
        // Leaves the panel's caption and contents as they were before the command.
        if (collected->cancelled) return;
        m_infoPanel->setCaption(QString::fromStdString(collected->caption));
        m_showsAddresses = true;
        showInformation(collected->entries, true);
      });
}

// Opens the current row's message, if there is one. The row is turned into an entry first, since
// the two differ once the list is sorted.
void ViewerWindow::viewMessage() {
  const QModelIndex current = m_tree->currentIndex();
  if (!m_core->isOpen() || !current.isValid()) return;
  const std::size_t entry = m_model->entryAt(current.row());
  const stores::ViewerNode& node = m_core->list().entry(entry).node;
  m_status->setPanelText(2, text(view::TextId::Reading));
  m_stopwatch.restart();
  stores::MessageView message;
  try {
    message = m_core->store().messageView(node);
  } catch (const std::exception& e) {
    showError(this, QString::fromStdString(e.what()));
    // No view is requested for a message that could not be read.
    return;
  }
  showElapsed();
  // A negative size is sent as 0; cast directly to unsigned, -1 would become 18446744073709551615.
  emit messageViewRequested(message, node.kind,
                            static_cast<std::uint64_t>(std::max<std::int64_t>(node.header.size, 0)));
}

}  // namespace lettora::gui
