// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with store windows: opening each kind of store, the list against the core,
// sorting, incremental search, the filter bar, check commands, saving, collecting addresses,
// cancelling long work, error boxes and the window bar.
#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include <filesystem>
#include <memory>

#include "app/main_window.h"
#include "controls/collapsible_panel.h"
#include "controls/icons.h"
#include "controls/window_bar.h"
#include "fixtures/dbx_writer.h"
#include "fixtures/demo_store.h"
#include "fixtures/file_write.h"
#include "fixtures/mbox_writer.h"
#include "fixtures/temp_dir.h"
#include "support/main_window_children.h"
#include "support/message_boxes.h"
#include "support/modal_answers.h"
#include "support/pictures.h"
#include "view/list_columns.h"
#include "viewer/entry_list_model.h"
#include "viewer/entry_tree_view.h"
#include "viewer/save_dialog.h"
#include "viewer/status_panels.h"
#include "viewer/viewer_window.h"

using namespace lettora;
using namespace lettora::gui;

namespace {

using test::qPath;

// Rebuilt from the main window's children at each call, so a list taken earlier does not show
// later windows. The tests rely on its order being that of opening: the last element is the newest
// window.
QList<ViewerWindow*> viewers(const MainWindow& main) {
  return test::childrenOf<ViewerWindow>(main);
}

// The listing runs in the background, so the wait is what makes rows and status text ready to
// compare. value() gives null for index -1, so a main window without any store window returns null
// here instead of failing an assertion.
ViewerWindow* openAndWait(MainWindow& main, const QString& path) {
  main.openPath(path);
  ViewerWindow* viewer = viewers(main).value(viewers(main).size() - 1);
  if (viewer) viewer->waitForWork();
  return viewer;
}

QString cell(const ViewerWindow& viewer, int row, view::Column column) {
  return viewer.model()->index(row, static_cast<int>(column)).data().toString();
}

// The filter hides rows in the tree and leaves them in the model, so rowCount() alone would count
// the hidden ones too.
int visibleRows(const ViewerWindow& viewer) {
  int rows = 0;
  for (int row = 0; row < viewer.model()->rowCount(); ++row) {
    if (!viewer.tree()->isRowHidden(row, {})) ++rows;
  }
  return rows;
}

// A mailbox of many small messages, for work long enough to cancel.
std::filesystem::path writeLargeMailbox(const fixtures::TempDir& dir, int count) {
  std::vector<fixtures::MboxMessage> messages;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    // The number goes into sender, subject and body, so no two messages are alike and a body
    // search such as "Body 7" meets only some of them.
    messages.push_back(fixtures::thunderbirdMessage("From: s" + n + "@example.com\nSubject: Mail " +
                                                    n + "\n\nBody " + n + "\n"));
  }
  return dir.write("Large", fixtures::writeMbox(messages).bytes);
}

// A folder of four messages, the second and the fourth deleted with their blocks left.
std::filesystem::path writeDbxWithDeletedMessages(const fixtures::TempDir& dir) {
  const char* const subjects[] = {"Quarterly figures", "Old draft, thrown away",
                                  "Lunch on Friday?", "Holiday photos"};
  std::vector<fixtures::DbxMessage> messages;
  for (int i = 0; i < 4; ++i) {
    fixtures::DbxMessage message;
    // The day is a "0" put before i + 1, giving 01 to 04; this form holds for at most nine
    // messages.
    message.text = "From: Person " + std::to_string(i) + " <p" + std::to_string(i) +
                   "@example.com>\r\nTo: me@example.com\r\nSubject: " + subjects[i] +
                   "\r\nDate: Mon, 0" + std::to_string(i + 1) +
                   " Mar 2004 09:30:00 +0100\r\n\r\nText " + std::to_string(i) + "\r\n";
    message.flags = i == 2 ? 0 : 0x80;
    // Odd indexes are the deleted ones: 1 is "Old draft, thrown away" and 3 is "Holiday photos". A
    // plain listing therefore has two rows and one with the deleted messages has four.
    message.deleted = i % 2 == 1;
    messages.push_back(message);
  }
  return dir.write("Inbox.dbx", fixtures::writeDbx(messages).bytes);
}

}  // namespace

// Each test drives a real main window and reads the outcome from the model, the tree and the
// status panels, often against the core's own list. Opening, filtering, saving and collecting are
// background work, so a test calls waitForWork() before it compares, unless it is the unfinished
// work that it tests.
class StoreWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and each data row, so no test sees the windows or
  // files of another.
  void init() {
    m_dir = std::make_unique<fixtures::TempDir>();
    m_stores = fixtures::writeDemoStore(m_dir->path());
    m_main = std::make_unique<MainWindow>(QStringList{}, text::Locale::classic());
    m_main->show();
  }
  // Runs after a failed test as well. The main window goes first, so that no store window outlives
  // the directory its files are in.
  void cleanup() {
    m_main.reset();
    m_dir.reset();
  }

  // Qt Test finds this table by the suffix "_data" and runs opensEachKindByPath() once for each
  // row. The first column is an index into m_stores.
  void opensEachKindByPath_data() {
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("boldUnread");
    QTest::newRow("dbx") << 0 << "Outlook Express 5/6" << "Inbox" << true;
    QTest::newRow("mailbox") << 1 << "Mozilla Thunderbird" << "Inbox" << true;
    QTest::newRow("eml folder") << 2 << "EML folder" << "Mail" << false;
  }
  void opensEachKindByPath() {
    QFETCH(int, store);
    QFETCH(QString, type);
    QFETCH(QString, caption);
    QFETCH(bool, boldUnread);
    ViewerWindow* viewer = openAndWait(*m_main, qPath(m_stores[store]));
    QVERIFY(viewer);
    // The tester checks the model at once and again on its signals, and reports a broken rule as a
    // failure of this test.
    QAbstractItemModelTester tester(viewer->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(viewer->windowTitle(), caption);
    // Only the beginning is compared, since each store window has an object name of its own.
    QVERIFY(viewer->objectName().startsWith("mdi_lt_Viewer"));
    QCOMPARE(viewer->statusPanels()->panelText(0), QString("Total: 5"));
    QCOMPARE(viewer->statusPanels()->panelText(1), type);
    QVERIFY(viewer->statusPanels()->panelText(2).startsWith("Elapsed time: "));
    const view::StoreView& list = viewer->core().list();
    QCOMPARE(viewer->model()->rowCount(), 5);
    int boldRows = 0;
    for (int row = 0; row < 5; ++row) {
      // A row is a place in the sorted order, not an entry number: order() turns row 0 into the
      // entry that is listed first, and entry() takes that number.
      const view::ListEntry entry = list.entry(list.order()[static_cast<std::size_t>(row)]);
      for (int column = 0; column < view::kColumnCount; ++column) {
        const QModelIndex index = viewer->model()->index(row, column);
        QCOMPARE(index.data().toString(),
                 QString::fromStdString(
                     view::treeGetText(entry, static_cast<view::Column>(column), list.locale())));
        // The model must give a decoration just where the core names an icon, so a missing icon
        // and a surplus one both fail.
        const bool hasIcon =
            view::treeGetImageIndex(entry, static_cast<view::Column>(column)) != view::Icon::None;
        QCOMPARE(!index.data(Qt::DecorationRole).isNull(), hasIcon);
      }
      if (viewer->model()->index(row, 4).data(Qt::FontRole).value<QFont>().bold()) ++boldRows;
    }
    // One bold row is enough for the dbx file and the mailbox, while the EML folder must not have
    // a single one.
    QCOMPARE(boldRows > 0, boldUnread);
    // Newest first, as a new list is sorted.
    QCOMPARE(viewer->tree()->header()->sortIndicatorSection(), 7);
    QCOMPARE(viewer->tree()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Spaces become hyphens in the picture's name: the row "eml folder" gives
    // "main-window-eml-folder".
    test::writePicture(*m_main, "main-window-" + QString(QTest::currentDataTag()).replace(' ', '-'));
  }

  // With "Look for deleted messages" on, a store window opened afterwards lists them greyed,
  // with their icon, and counts them on the status line; one opened before it does not.
  void listsDeletedMessagesWhenAsked() {
    const auto path = qPath(writeDbxWithDeletedMessages(*m_dir));
    QAction* recover = m_main->findChild<QAction*>("mmRecoverDeleted");
    QVERIFY(recover && recover->isCheckable() && !recover->isChecked());
    ViewerWindow* before = openAndWait(*m_main, path);
    recover->setChecked(true);
    ViewerWindow* viewer = openAndWait(*m_main, path);
    QCOMPARE(before->model()->rowCount(), 2);
    QCOMPARE(before->statusPanels()->panelText(0), QString("Total: 2"));
    QAbstractItemModelTester tester(viewer->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(viewer->model()->rowCount(), 4);
    QCOMPARE(viewer->statusPanels()->panelText(0),
             QString("Total: 4   2 deleted messages found."));
    const QIcon deletedIcon = listIcon(view::Icon::DeletedMessage);
    QVERIFY(!deletedIcon.isNull());
    int deletedRows = 0;
    for (int row = 0; row < 4; ++row) {
      // Told by the subject and not by the row, since the list is sorted and need not follow the
      // order in which the messages were written.
      const bool deleted = cell(*viewer, row, view::Column::Subject) == "Old draft, thrown away" ||
                           cell(*viewer, row, view::Column::Subject) == "Holiday photos";
      const QModelIndex from = viewer->model()->index(row, static_cast<int>(view::Column::From));
      // A row without a colour of its own returns no brush, and the default QBrush made from that
      // is black. So "not black" holds for the greyed rows alone.
      QCOMPARE(from.data(Qt::ForegroundRole).value<QBrush>().color() != QColor(Qt::black), deleted);
      // QIcon has no comparison operator, so both icons are drawn at the same size and compared as
      // images.
      QCOMPARE(from.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage() ==
                   deletedIcon.pixmap(16).toImage(),
               deleted);
      deletedRows += deleted;
    }
    // Without this count the loop could pass with no deleted row at all, since each comparison in
    // it also holds when both sides are false.
    QCOMPARE(deletedRows, 2);
    test::writePicture(*m_main, "store-window-deleted-messages");
  }

  void opensDroppedFilesAndMergesTheMenu() {
    // The drag events only point to this object and do not own it, so it must live until both have
    // been handled and is deleted by hand afterwards.
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(qPath(m_stores[1])), QUrl::fromLocalFile(qPath(m_stores[2]))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_main.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns after the drop has been handled, so both windows exist on the next line;
    // only their listing may still be running.
    QApplication::sendEvent(m_main.get(), &drop);
    delete mime;
    QCOMPARE(viewers(*m_main).size(), 2);
    for (ViewerWindow* viewer : viewers(*m_main)) viewer->waitForWork();
    // The windows come in the order of the dropped files: index 1 is the second of them, the EML
    // folder.
    QCOMPARE(viewers(*m_main)[1]->statusPanels()->panelText(1), QString("EML folder"));
    bool merged = false;
    for (QAction* action : m_main->menuBar()->actions()) merged |= action->text() == "Messages";
    QVERIFY(merged);
  }

  void sortsByHeaderClicksBothWays() {
    ViewerWindow* viewer = openAndWait(*m_main, qPath(m_stores[1]));
    QHeaderView* header = viewer->tree()->header();
    const auto click = [&](view::Column column) {
      // The signal is sent without a mouse click, which leaves out the header's own click
      // handling. The indicator can then change only through what the store window does with the
      // signal.
      emit header->sectionClicked(static_cast<int>(column));
    };
    click(view::Column::Received);  // the sort column: now ascending
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    click(view::Column::Size);
    QCOMPARE(viewer->core().list().sortColumn(), view::Column::Size);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // Sizes are taken from the core as numbers, as the text of a cell would not compare by value.
    // entryAt() leads from the row to the entry.
    const auto sizeAt = [&](int row) {
      return viewer->core().list().entry(viewer->model()->entryAt(row)).node.header.size;
    };
    // Equal neighbours are allowed, so messages of the same size may stand in either order.
    for (int row = 1; row < 5; ++row) QVERIFY(sizeAt(row - 1) <= sizeAt(row));
    click(view::Column::Size);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    for (int row = 1; row < 5; ++row) QVERIFY(sizeAt(row - 1) >= sizeAt(row));
  }

  void searchesIncrementally() {
    ViewerWindow* viewer = openAndWait(*m_main, qPath(m_stores[1]));
    EntryTreeView* tree = viewer->tree();
    tree->setCurrentIndex(viewer->model()->index(0, static_cast<int>(view::Column::Subject)));
    const QString target = cell(*viewer, 3, view::Column::Subject);
    // The search starts at row 0 with the first four letters of row 3, in lower case. Only these
    // letters are compared afterwards, since an earlier subject may begin with the same ones.
    tree->keyboardSearch(target.left(4).toLower());
    QCOMPARE(cell(*viewer, tree->currentIndex().row(), view::Column::Subject).left(4).toLower(),
             target.left(4).toLower());
  }

  void filtersByEachFieldChoice() {
    ViewerWindow* viewer = openAndWait(*m_main, qPath(m_stores[1]));
    auto* field = viewer->findChild<QComboBox*>("cbFilter");
    auto* value = viewer->findChild<QComboBox*>("cbValue");
    QVERIFY(field && value);
    QCOMPARE(field->currentIndex(), -1);
    // No field chosen: the filter hides every row.
    viewer->toggleFilter();
    viewer->waitForWork();
    QCOMPARE(visibleRows(*viewer), 0);
    QVERIFY(viewer->statusPanels()->panelText(0).contains("Visible: 0"));
    // Switching the filter off needs no waiting: all five rows are back when the call returns.
    viewer->toggleFilter();
    QCOMPARE(visibleRows(*viewer), 5);

    // A subject stored as plain text, so that the source holds it as the list shows it.
    QString subject;
    for (int row = 0; row < 5 && subject.isEmpty(); ++row) {
      const QString text = cell(*viewer, row, view::Column::Subject);
      // The two encodings agree for ASCII text only: "é" is one byte in Latin-1 and two in UTF-8,
      // so a subject containing it is passed over.
      if (text.toLatin1() == text.toUtf8() && !text.isEmpty()) subject = text;
    }
    for (int choice = 0; choice < view::kFilterFieldCount; ++choice) {
      field->setCurrentIndex(choice);
      value->setEditText(subject.toUpper());
      // Return in the value box toggles the filter: this press switches it on, and the one at the
      // end of the loop switches it off, so each field starts from all five rows.
      QTest::keyClick(value->lineEdit(), Qt::Key_Return);
      viewer->waitForWork();
      QVERIFY(viewer->core().filter().isOn());
      // The rows the core's own filter leaves, in a store window of its own.
      view::StoreWindow expected;
      expected.openFile(m_stores[1], stores::StoreKind::MboxMessage);
      expected.filter().setField(static_cast<view::FilterField>(choice));
      expected.filter().setText(subject.toUpper().toStdString());
      // The core does this work in the calling thread, so its result can be read at once, with
      // nothing to wait for.
      expected.filter().toggle(expected.list(), expected.loader());
      QCOMPARE(visibleRows(*viewer), static_cast<int>(expected.list().visibleCount()));
      for (int row = 0; row < 5; ++row) {
        // Equal counts could still hide different rows, so each row is compared by the entry it
        // shows.
        QCOMPARE(!viewer->tree()->isRowHidden(row, {}),
                 expected.list().isVisible(viewer->model()->entryAt(row)));
      }
      // The text is the subject of a listed message, so this field must leave at least that row.
      // The other fields may leave none.
      if (choice == static_cast<int>(view::FilterField::Subject)) QVERIFY(visibleRows(*viewer) >= 1);
      QTest::keyClick(value->lineEdit(), Qt::Key_Return);
      QCOMPARE(visibleRows(*viewer), 5);
    }
    // The same text in other case is remembered once.
    QCOMPARE(value->count(), 2);
  }

  void checksAndSavesInEachMode() {
    ViewerWindow* viewer = openAndWait(*m_main, qPath(m_stores[0]));
    QVERIFY(!viewer->messagesMenu()->findChild<QMenu*>("mmSaveAll")->isEnabled());
    // The commands are actions of the tree, found by object name. A name that matches nothing
    // triggers nothing, and the comparison after it then fails.
    const auto command = [&](const char* name) {
      for (QAction* action : viewer->tree()->actions()) {
        if (action->objectName() == name) action->trigger();
      }
    };
    command("CheckAll1");
    QVERIFY(viewer->statusPanels()->panelText(0).endsWith("Selected: 5"));
    command("InvertSelection1");
    QCOMPARE(viewer->core().list().checkedCount(), 0u);
    command("CheckAll1");
    // Brings the enabled state of the menu up to date with the check marks before it is read.
    viewer->setControls();
    QVERIFY(viewer->messagesMenu()->findChild<QMenu*>("mmSaveAll")->isEnabled());

    // The number is how many files the mode must write for the five messages; -1 stands for a
    // count that is not fixed, where one file is enough.
    const std::pair<view::SaveMode, int> modes[] = {
        {view::SaveMode::Eml, 5}, {view::SaveMode::Body, 5}, {view::SaveMode::Attachments, -1}};
    for (const auto& [mode, files] : modes) {
      // A new directory for each mode, so that the files of the mode before are not counted.
      fixtures::TempDir target;
      viewer->saveChecked(mode, qPath(target.path()));
      viewer->waitForWork();
      int written = 0;
      for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(target.path())) {
        ++written;
      }
      if (files >= 0) QCOMPARE(written, files);
      else QVERIFY(written >= 1);
      QVERIFY(viewer->statusPanels()->panelText(2).contains("saved to"));
    }
  }

  void exportsCheckedMessagesIntoOneMailbox() {
    ViewerWindow* viewer = openAndWait(*m_main, qPath(m_stores[0]));
    for (QAction* action : viewer->tree()->actions()) {
      if (action->objectName() == "CheckAll1") action->trigger();
    }
    QMenu* saveMenu = viewer->messagesMenu()->findChild<QMenu*>("mmSaveAll");
    QCOMPARE(saveMenu->findChild<QAction*>("mmSaveMbox")->text(), QString("Mailbox file..."));
    // popup() returns at once, whereas exec() would block here until the menu is closed.
    saveMenu->popup(QPoint(0, 0));
    test::writePicture(*saveMenu, "store_window_save_menu");
    saveMenu->hide();

    const fixtures::TempDir target;
    const QString file = qPath(target.path() / "Inbox.mbox");
    viewer->exportMailbox(file);
    viewer->waitForWork();
    QVERIFY(viewer->statusPanels()->panelText(2).startsWith("5 messages saved to " + file));
    // The exported file is opened as a store itself, which shows that the listing can read all
    // five messages back.
    QCOMPARE(openAndWait(*m_main, file)->model()->rowCount(), 5);

    // A file that is there is replaced only when the user says so.
    fixtures::writeFile(target.path() / "Old.mbox", "older");
    const QString old = qPath(target.path() / "Old.mbox");
    // "No" has to come first: the file still holds the five bytes of "older" then, and size 5
    // shows that it was left alone. "Yes" replaces it, and its size changes.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
      const test::MessageBoxAnswers answers({answer});
      viewer->exportMailbox(old);
      viewer->waitForWork();
      QCOMPARE(answers.texts(), QStringList{"Overwrite existing file " + old + "?"});
      QCOMPARE(QFileInfo(old).size() == 5, answer == QMessageBox::No);
    }

    // A file that cannot be written is asked for again, as a mailbox file.
    QString caption;
    const QString other = qPath(target.path() / "Other.mbox");
    // Set up before the export, because a modal dialog would otherwise wait for a user. Modal
    // widgets other than the save dialog are passed over here.
    const test::ModalAnswers retry([&](QWidget* dialog) {
      auto* save = qobject_cast<SaveDialog*>(dialog);
      if (!save) return;
      caption = save->windowTitle();
      test::writePicture(*save, "save_dialog_mailbox");
      save->setFileName(other);
      save->accept();
    });
    // The folder "missing" was never created, so the file cannot be opened for writing.
    viewer->exportMailbox(qPath(target.path() / "missing" / "Inbox.mbox"));
    // The dialog and the second export may finish only after the call has returned, so the status
    // is polled while events are handled.
    QTRY_VERIFY(viewer->statusPanels()->panelText(2).startsWith("5 messages saved to " + other));
    QCOMPARE(caption, QString("Save mailbox as"));
  }

  void collectsAddressesIntoThePanel() {
    ViewerWindow* viewer = openAndWait(*m_main, qPath(m_stores[1]));
    viewer->collectAddresses();
    viewer->waitForWork();
    auto* panel = viewer->findChild<CollapsiblePanel*>("HeaderPanel");
    auto* memo = viewer->findChild<QPlainTextEdit*>("Memo");
    QVERIFY(panel->caption().startsWith("  E-Mail Addresses ("));
    QVERIFY(memo->toPlainText().contains("@"));
    QVERIFY(panel->isVisible());
    const QStringList lines = memo->toPlainText().split('\n');
    // split() keeps empty parts, so a line break at the end of the text would count as one more
    // line. Three addresses must give three lines and "(3)".
    QVERIFY(panel->caption().endsWith(QString("(%1)").arg(lines.size())));
    // Only the letters a to z are upper-cased.
    for (const QString& line : lines) {
      for (QChar c : line) QVERIFY(!(c >= 'a' && c <= 'z'));
    }
  }

  void cancelsListingAndFilter() {
    ModalAnswers answers;
    // Large enough that the listing, and later the filter, is still running when isBusy() is
    // asked.
    const std::filesystem::path large = writeLargeMailbox(*m_dir, 20000);
    m_main->openPath(qPath(large));
    ViewerWindow* viewer = viewers(*m_main).last();
    QVERIFY(viewer->isBusy());
    viewer->cancelWork();
    viewer->waitForWork();
    // Read only after the wait: cancelWork() asks the work to stop, and entries may still be added
    // until it has ended.
    const std::size_t listed = viewer->core().list().entryCount();
    QVERIFY(listed < 20000);
    QVERIFY(viewer->statusPanels()->panelText(2).startsWith(
        QString("Cancelled after %1 messages.").arg(listed)));
    // A cancelled listing keeps the messages it had reached, and the window shows just these.
    QCOMPARE(viewer->model()->rowCount(), static_cast<int>(listed));

    ViewerWindow* whole = openAndWait(*m_main, qPath(large));
    QCOMPARE(whole->model()->rowCount(), 20000);
    whole->findChild<QComboBox*>("cbFilter")->setCurrentIndex(5);
    whole->findChild<QComboBox*>("cbValue")->setEditText("Body 7");
    whole->toggleFilter();
    QVERIFY(whole->isBusy());
    whole->cancelWork();
    whole->waitForWork();
    // A cancelled filter, unlike a cancelled listing, leaves no partial result: it is off again
    // and every row is visible.
    QVERIFY(!whole->core().filter().isOn());
    QCOMPARE(visibleRows(*whole), 20000);
    QVERIFY(whole->statusPanels()->panelText(2).startsWith("Cancelled after "));
    QVERIFY(answers.messageTexts().isEmpty());
  }

  // The window's store goes with it, so closing it stops the listing and waits for the
  // threads first (a sanitizer build reports the listing reading a freed store otherwise).
  void closingWhileListingWaitsForTheWork() {
    const std::filesystem::path large = writeLargeMailbox(*m_dir, 20000);
    const int before = static_cast<int>(viewers(*m_main).size());
    m_main->openPath(qPath(large));
    ViewerWindow* viewer = viewers(*m_main).last();
    QVERIFY(viewer->isBusy());
    // Deleted with no wait before it, so the destructor itself has to end the work. The window
    // leaves its parent at once, and the count can be compared directly.
    delete viewer;
    QCOMPARE(static_cast<int>(viewers(*m_main).size()), before);
  }

  void showsErrorBoxesForPathsThatCannotOpen() {
    test::ModalAnswers answers;
    // A directory with the name of a database file: the path exists but cannot be opened as one.
    std::filesystem::create_directory(m_dir->path() / "x.dbx");
    m_main->openPath(qPath(m_dir->path() / "missing.dbx"));
    m_main->openPath(qPath(m_dir->path() / "x.dbx"));
    QTRY_COMPARE(answers.messageTexts().size(), 2);
    QVERIFY(answers.messageTexts()[0].contains("missing.dbx"));
    QVERIFY(answers.messageTexts()[1].contains("x.dbx"));
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 0);
    // A file that is no store opens a window, shows the reader's error and closes it again.
    const std::filesystem::path bogus = m_dir->write("bogus.dbx", "not a database at all");
    m_main->openPath(qPath(bogus));
    // The window is looked up anew and no pointer to it is kept, since it closes itself once the
    // error has been shown.
    viewers(*m_main).last()->waitForWork();
    QTRY_COMPARE(answers.messageTexts().size(), 3);
    QTRY_COMPARE(m_main->mdiArea()->subWindowList().size(), 0);
  }

  void twoWindowsOfOneFileHaveTheirOwnButtons() {
    openAndWait(*m_main, qPath(m_stores[0]));
    openAndWait(*m_main, qPath(m_stores[0]));
    const QList<QMdiSubWindow*> windows = m_main->windowBar()->windows();
    QCOMPARE(windows.size(), 2);
    // Opening the same file again makes a second window, and the object names must still tell the
    // two apart.
    QVERIFY(windows[0]->widget()->objectName() != windows[1]->widget()->objectName());
    QVERIFY(m_main->windowBar()->buttonFor(windows[0]) != m_main->windowBar()->buttonFor(windows[1]));
    QCOMPARE(m_main->windowBar()->buttonFor(windows[0])->toolTip(),
             QFileInfo(qPath(m_stores[0])).absoluteFilePath());
    QAbstractButton* second = m_main->windowBar()->buttonFor(windows[1]);
    QTest::mouseClick(second, Qt::MiddleButton);
    // The middle click closes the window of that button; the bar may drop it only after further
    // events, so the count is polled.
    QTRY_COMPARE(m_main->windowBar()->windows().size(), 1);
  }

 private:
  using ModalAnswers = test::ModalAnswers;
  // Members are destroyed in reverse order, so with the directory declared first the main window
  // is gone before it here too.
  std::unique_ptr<fixtures::TempDir> m_dir;
  // Index 0 is the Outlook Express file, 1 the Thunderbird mailbox and 2 the EML folder, each with
  // five messages.
  std::vector<std::filesystem::path> m_stores;
  std::unique_ptr<MainWindow> m_main;
};

// Creates the QApplication that widgets need and runs the private slots as tests.
QTEST_MAIN(StoreWindowTest)
#include "store_window_test.moc"
