// SPDX-License-Identifier: GPL-3.0-or-later
// Message windows opened from the main window: a double click on a store window's row and a
// single .eml path each open one, with the caption, window-bar hint and text of the entry.
#include <QAbstractButton>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>
#include <memory>

#include "app/main_window.h"
#include "controls/window_bar.h"
#include "fixtures/demo_store.h"
#include "fixtures/temp_dir.h"
#include "message/message_window.h"
#include "support/main_window_children.h"
#include "support/pictures.h"
#include "support/web_test_main.h"
#include "viewer/entry_list_model.h"
#include "viewer/entry_tree_view.h"
#include "viewer/viewer_window.h"

using namespace lettora;
using namespace lettora::gui;

namespace {

using test::qPath;

QList<MessageWindow*> messageWindows(const MainWindow& main) {
  return test::childrenOf<MessageWindow>(main);
}

}  // namespace

// Every test runs against its own temporary folder, demo stores and visible main window, built in
// init() and torn down in cleanup(), so window positions counted from zero hold in each test.
class OpenMessageTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_dir = std::make_unique<fixtures::TempDir>();
    m_stores = fixtures::writeDemoStore(m_dir->path());
    // The empty path list opens nothing at start, so the first path a test opens becomes window 0.
    m_main = std::make_unique<MainWindow>(QStringList{}, lettora::text::Locale::classic());
    m_main->show();
  }
  // The window goes first, so the store files still exist while its child windows close.
  void cleanup() {
    m_main.reset();
    m_dir.reset();
  }

  void doubleClickOpensTheRowsMessage() {
    m_main->openPath(qPath(m_stores[0]));
    auto* viewer = qobject_cast<ViewerWindow*>(m_main->windowBar()->windows()[0]->widget());
    // The list must be filled before a model index for row 1 can be valid.
    viewer->waitForWork();
    EntryTreeView* tree = viewer->tree();
    const int row = 1;
    const QModelIndex cell = viewer->model()->index(row, 5);
    tree->setCurrentIndex(cell);
    // entryAt() turns the displayed row into an entry number; the expected texts then come
    // straight from the store, independent of the message window.
    const stores::ViewerNode& node = viewer->core().list().entry(viewer->model()->entryAt(row)).node;
    const stores::MessageView expected = viewer->core().store().messageView(node);
    // visualRect() gives viewport coordinates, so the clicks below go to the viewport, not the
    // tree.
    const QPoint where = tree->visualRect(cell).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, where);
    // Polls while events run, and ends the test on a timeout, so the [0] below has an element.
    QTRY_COMPARE(messageWindows(*m_main).size(), 1);
    MessageWindow* message = messageWindows(*m_main)[0];
    QCOMPARE(message->windowTitle(), QString::fromStdString(expected.caption));
    QVERIFY(message->objectName().startsWith("mdi_lt_Msg"));
    // Window 0 is the viewer, so the message is window 1.
    QCOMPARE(m_main->windowBar()->buttonFor(m_main->windowBar()->windows()[1])->toolTip(),
             QString::fromStdString(expected.hint));
    QCOMPARE(message->hint(), QString::fromStdString(expected.hint));
    test::writePicture(*m_main, "main-window-message");
  }

  void emlPathOpensAMessageWindow() {
    const std::filesystem::path mail = m_stores[2] / "mail1.eml";
    // Without mail1.eml, the folder's first entry is used, so the expected title is taken from the
    // chosen file.
    const std::filesystem::path file = std::filesystem::exists(mail)
                                           ? mail
                                           : *std::filesystem::directory_iterator(m_stores[2]);
    m_main->openPath(qPath(file));
    // Compared without polling: the window must exist once openPath() returns.
    QCOMPARE(messageWindows(*m_main).size(), 1);
    QCOMPARE(messageWindows(*m_main)[0]->windowTitle(), qPath(file.filename()));
  }

 private:
  std::unique_ptr<fixtures::TempDir> m_dir;
  std::vector<std::filesystem::path> m_stores;
  std::unique_ptr<MainWindow> m_main;
};

LETTORA_WEB_TEST_MAIN(OpenMessageTest)
#include "open_message_x11_test.moc"
