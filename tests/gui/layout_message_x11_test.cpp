// SPDX-License-Identifier: GPL-3.0-or-later
// A message window keeps its place, size and state inside the main window, whether its header
// panel is open and which body page it shows.
#include <QAction>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

#include "app/main_window.h"
#include "fixtures/demo_store.h"
#include "fixtures/temp_dir.h"
#include "layout/display_text.h"
#include "layout/layout_manager_registry_storage.h"
#include "message/header_panel.h"
#include "message/message_window.h"
#include "support/main_window_children.h"
#include "support/pictures.h"
#include "support/web_test_main.h"

using namespace lettora;
using namespace lettora::gui;

// Leaves a message window in a chosen place with its header panel folded and the second body page
// in front, then lets the whole main window go and opens the same message in a new one. Between
// the two it reads the kept values straight from the storage, so a failure shows whether saving or
// restoring broke. Both halves share the settings folder m_config and the demo store.
class LayoutMessageTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_config;

  static MessageWindow* openMessage(MainWindow& main, const std::filesystem::path& path) {
    main.openPath(test::qPath(path));
    // Shown, placed by the area, then by its kept layout.
    QCoreApplication::processEvents();
    // value(0) gives null when no message window was opened, so callers check the result before
    // they use it.
    return test::childrenOf<MessageWindow>(main).value(0);
  }

 private slots:
  void initTestCase() {
    // setPath affects only QSettings objects made afterwards, so it comes before any storage or
    // main window exists.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
  }

  void theWindowComesBackAsItWasLeft() {
    fixtures::TempDir dir;
    const std::filesystem::path folder = fixtures::writeDemoStore(dir.path())[2];
    // The directory order is unspecified, so any message may come first; the path is kept so that
    // both main windows open the same one.
    const std::filesystem::path message = std::filesystem::directory_iterator(folder)->path();
    LayoutManagerRegistryStorage storage(LayoutManagerRegistryStorage::kProgramRootKeyName);
    const QString section = "Tmdi_lt_Msg#" + displayText(0);
    {
      MainWindow main({}, text::Locale::classic());
      main.show();
      main.findChild<QAction*>("acPersistent")->setChecked(true);
      MessageWindow* window = openMessage(main, message);
      QVERIFY(window);
      QWidget& frame = window->frame();
      QVERIFY(frame.isMaximized());
      // The frame starts maximized, so it is made normal before it gets a geometry of its own.
      frame.showNormal();
      frame.setGeometry(20, 30, 500, 400);
      window->headerPanel()->setExpanded(false);
      window->findChild<QTabWidget*>("pcBody")->setCurrentIndex(1);
      // The end of the user's resize keeps the state; a closing child does not.
      QTRY_COMPARE(storage.readInteger(section, "State", -1), std::int64_t(0));
      test::writePicture(main, "layout-message-window-saved");
    }
    QCOMPARE(storage.readString(section, "Size", {}), QString("500,400"));
    // Each default is the opposite of the expected value, so a value that was never written fails
    // here.
    QCOMPARE(storage.readInteger(section + "\\FlipPanel", "Expanded", 1), std::int64_t(0));
    QCOMPARE(storage.readInteger(section + "\\pcBody", "ActivePageIndex", 0), std::int64_t(1));

    MainWindow main({}, text::Locale::classic());
    main.show();
    MessageWindow* window = openMessage(main, message);
    QVERIFY(window);
    QWidget& frame = window->frame();
    QVERIFY(!frame.isMaximized());
    QCOMPARE(frame.geometry(), QRect(20, 30, 500, 400));
    QVERIFY(!window->headerPanel()->isExpanded());
    QCOMPARE(window->findChild<QTabWidget*>("pcBody")->currentIndex(), 1);
    test::writePicture(main, "layout-message-window-restored");
  }
};

LETTORA_WEB_TEST_MAIN(LayoutMessageTest)
#include "layout_message_x11_test.moc"
