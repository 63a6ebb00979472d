// SPDX-License-Identifier: GPL-3.0-or-later
// Layout-aware windows kept between runs: a form's place, size, state and kept properties, the
// sections per display (two offscreen monitors of different pixel densities), read-only forms,
// the store window's column layout with its default, and "Persistent settings".
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/main_window.h"
#include "controls/collapsible_panel.h"
#include "controls/history_combo_box.h"
#include "controls/page_control.h"
#include "fixtures/demo_store.h"
#include "fixtures/temp_dir.h"
#include "layout/display_text.h"
#include "layout/layout_errors.h"
#include "layout/layout_manager_registry_storage.h"
#include "layout/lm_form.h"
#include "support/main_window_children.h"
#include "support/pictures.h"
#include "view/list_columns.h"
#include "viewer/entry_tree_view.h"
#include "viewer/viewer_window.h"

using namespace lettora;
using namespace lettora::gui;

namespace {

using Option = LayoutManagerControlOption;

// A window with one control of each kept kind.
class KeptForm : public QWidget, public LMForm {
 public:
  // QWidget is the first base, so it is ready when LMForm receives *this. The name given here
  // becomes the section in the storage, and a control's object name the section below it, as in
  // "Tkept_Form#...\feTB".
  explicit KeptForm(std::shared_ptr<LayoutManagerStorage> storage, bool readOnly = false)
      : LMForm(*this, "Tkept_Form", true, kDefaultFormOptions, readOnly),
        check(new QCheckBox("Keep", this)),
        history(new HistoryComboBox(this)),
        pages(new PageControl(this)),
        panel(new CollapsiblePanel("Panel", this)),
        box(new QWidget(this)) {
    layoutManager().setStorage(std::move(storage));
    check->setObjectName("rbTB");
    history->setObjectName("feTB");
    // Present before anything is restored, so a test can tell whether kept lines replace the list
    // or join it.
    history->addItem("design");
    pages->setObjectName("pcBody");
    for (const char* page : {"one", "two", "three"}) pages->addTab(new QWidget, page);
    panel->setObjectName("HeaderPanel");
    box->setObjectName("Box");
    box->setGeometry(10, 20, 30, 40);
    layoutManager().add(check, {"Checked"});
    layoutManager().add(history, {"Text", "Items", "items"});
    layoutManager().add(pages, {"ActivePageIndex"});
    layoutManager().add(panel, {"Height", "Expanded"});
    // Keeps no named property, only what the options stand for; the tests see State in whether the
    // box is enabled.
    layoutManager().add(box, {}, Option::Position | Option::Size | Option::State);
    // The design size, which the form keeps when nothing is stored for its display.
    resize(400, 300);
    move(40, 50);
  }

  QCheckBox* check;
  HistoryComboBox* history;
  PageControl* pages;
  CollapsiblePanel* panel;
  QWidget* box;
};

// The section for one display. Values that do not depend on the display, such as Monitor and
// LayoutReadOnly, are in plain "Tkept_Form".
QString display(int monitor) {
  return "Tkept_Form#" + displayText(monitor);
}

// Handles what is queued, then runs the event loop for 10 ms more, so that moves, resizes and
// state changes coming back from the platform have arrived before anything is read or saved.
void settle() {
  QCoreApplication::processEvents();
  QTest::qWait(10);
}

QAction* action(const MainWindow& main, const char* name) {
  return main.findChild<QAction*>(name);
}

// Returns null when no store window came up; otherwise it returns after the store has been read.
ViewerWindow* openStore(MainWindow& main, const std::filesystem::path& path) {
  main.openPath(test::qPath(path));
  ViewerWindow* viewer = test::childrenOf<ViewerWindow>(main).value(0);
  if (viewer) viewer->waitForWork();
  return viewer;
}

}  // namespace

// Plays several program runs inside one process. A window is changed and destroyed, which saves
// it, then the storage is read directly, and a second window shows what comes back. Blocks and
// temporaries mark the end of a run, so their extent matters: a check of stored values placed
// inside the block would come before the save.
class LayoutFormsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_config;
  // Shared by the forms of a test and by its direct reads and writes, so both work on the same
  // settings. The main windows are not given it.
  std::shared_ptr<LayoutManagerRegistryStorage> m_storage;

  // The kept layout is in place when this returns. Used as a temporary, the form dies at the end
  // of the statement: shownForm()->resize(300, 200) is a complete run that restores, resizes and
  // saves.
  std::unique_ptr<KeptForm> shownForm(bool readOnly = false) {
    auto form = std::make_unique<KeptForm>(m_storage, readOnly);
    form->show();
    settle();
    return form;
  }

  std::unique_ptr<MainWindow> shownMain() {
    auto main = std::make_unique<MainWindow>(QStringList{}, text::Locale::classic());
    main->show();
    settle();
    return main;
  }

 private slots:
  void initTestCase() {
    // Both conditions come from the screens set up in main(). With equal display texts the two
    // monitors would share one section and the tests could not tell them apart.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QVERIFY(displayText(0) != displayText(1));
  }
  void init() {
    // A new folder for every test means nothing is kept yet. The path is set before the storage is
    // made, so the storage opens its settings there.
    m_config = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config->path());
    m_storage = std::make_shared<LayoutManagerRegistryStorage>(
        LayoutManagerRegistryStorage::kProgramRootKeyName);
  }

  void formAndKeptPropertiesComeBack() {
    QPoint pos;
    {
      auto form = shownForm();
      form->move(120, 130);
      form->resize(500, 350);
      form->check->setChecked(true);
      form->history->setItems({"first", "second"});
      form->history->setText("typed");
      form->pages->setCurrentIndex(2);
      // The height when open is set before the panel is closed. It is this one that is kept, so
      // 150 comes back although the panel is saved closed.
      form->panel->setOpenHeight(150);
      form->panel->setExpanded(false);
      form->box->setGeometry(5, 6, 70, 80);
      form->box->setEnabled(false);
      settle();
      // The position actually reached is compared later, as the platform need not place the window
      // at exactly 120, 130.
      pos = form->pos();
    }
    QCOMPARE(m_storage->readString(display(0), "Size", {}), QString("500,350"));
    // State 0 is a normal window; a maximized one stores 2.
    QCOMPARE(m_storage->readInteger(display(0), "State", -1), std::int64_t(0));
    QCOMPARE(m_storage->readBoolean("Tkept_Form", "LayoutReadOnly", true), false);
    QCOMPARE(m_storage->readInteger("Tkept_Form", "Monitor", -1), std::int64_t(0));
    QCOMPARE(m_storage->readString("Tkept_Form", "Resolution", {}), displayText(0));
    // The lines of a list have a subsection of their own with a count, so "feTB" itself holds only
    // the Text value.
    QCOMPARE(m_storage->readInteger(display(0) + "\\feTB\\Items", "Count", 0), std::int64_t(2));
    QCOMPARE(m_storage->readSection(display(0) + "\\feTB"), QStringList({"Text"}));

    auto form = shownForm();
    QCOMPARE(form->pos(), pos);
    QCOMPARE(form->size(), QSize(500, 350));
    QVERIFY(form->check->isChecked());
    // Kept lines are added to those the list already has.
    QCOMPARE(form->history->items(), QStringList({"design", "first", "second"}));
    QCOMPARE(form->history->currentText(), QString("typed"));
    QCOMPARE(form->pages->currentIndex(), 2);
    QCOMPARE(form->panel->openHeight(), 150);
    QVERIFY(!form->panel->isExpanded());
    QCOMPARE(form->box->geometry(), QRect(5, 6, 70, 80));
    QVERIFY(!form->box->isEnabled());
    QVERIFY(!form->box->isHidden());
  }

  void anEmptyListKeepsTheLinesStoredBefore() {
    // Stored by a first run of its own, which ends with this statement.
    shownForm()->history->setItems({"kept"});
    {
      auto form = shownForm();
      form->history->clear();
    }
    // A cleared list writes this word and leaves the subsection with the old lines in place, so
    // the next form gets "kept" back behind its own "design".
    QCOMPARE(m_storage->readString(display(0) + "\\feTB", "Items", {}), QString("QStringList"));
    QCOMPARE(shownForm()->history->items(), QStringList({"design", "kept"}));
  }

  void aMaximizedFormKeepsItsStateOnlyAndAMinimizedOneNothing_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<qint64>("storedState");
    QTest::newRow("maximized") << int(Qt::WindowMaximized) << qint64(2);
    // Here -1 says that no state is written; the check below then expects the 0 left by the run
    // before.
    QTest::newRow("minimized") << int(Qt::WindowMinimized) << qint64(-1);
  }
  void aMaximizedFormKeepsItsStateOnlyAndAMinimizedOneNothing() {
    QFETCH(int, state);
    QFETCH(qint64, storedState);
    // The earlier run stores 300 x 200 with state 0, the values the second run must not overwrite.
    shownForm()->resize(300, 200);
    {
      auto form = shownForm();
      form->setWindowState(Qt::WindowStates(state));
      settle();
    }
    QCOMPARE(m_storage->readString(display(0), "Size", {}), QString("300,200"));
    if (storedState >= 0) {
      QCOMPARE(qint64(m_storage->readInteger(display(0), "State", -1)), storedState);
      auto form = shownForm();
      QVERIFY(form->isMaximized());
      // The kept normal size is given to the maximized form too, so leaving the maximized state
      // leads back to 300 x 200.
      QCOMPARE(form->normalGeometry().size(), QSize(300, 200));
    } else {
      QCOMPARE(m_storage->readInteger(display(0), "State", -1), std::int64_t(0));
    }
  }

  void aReadOnlyFormSavesNothing() {
    shownForm(true)->resize(321, 123);
    // Not even empty sections may appear. readInteger with a default could not show that, so the
    // test asks for the sections.
    QVERIFY(!m_storage->sectionExists("Tkept_Form"));
    QVERIFY(!m_storage->sectionExists(display(0)));
  }

  void eachDisplayKeepsItsOwnLayout() {
    // Saved while the form is on the first monitor, so the size goes into that display's section.
    shownForm()->resize(410, 310);
    // Last saved on the other monitor, whose display text has nothing kept yet: the design.
    m_storage->writeInteger("Tkept_Form", "Monitor", 1);
    {
      auto form = shownForm();
      QCOMPARE(form->size(), QSize(400, 300));
      // The save goes by the monitor the window is on when it closes, so it has to be moved for
      // the second section to be written.
      form->move(QGuiApplication::screens()[1]->geometry().topLeft() + QPoint(20, 20));
      form->resize(250, 150);
      settle();
    }
    QCOMPARE(m_storage->readInteger("Tkept_Form", "Monitor", -1), std::int64_t(1));
    QCOMPARE(m_storage->readString(display(1), "Size", {}), QString("250,150"));
    // Saving on the second monitor leaves the first one's section as it was.
    QCOMPARE(m_storage->readString(display(0), "Size", {}), QString("410,310"));
    QCOMPARE(shownForm()->size(), QSize(250, 150));
    // Back on the first display, the first display's layout.
    m_storage->writeInteger("Tkept_Form", "Monitor", 0);
    QCOMPARE(shownForm()->size(), QSize(410, 310));
    // A monitor that is gone: the one the window is on.
    m_storage->writeInteger("Tkept_Form", "Monitor", 7);
    QCOMPARE(shownForm()->size(), QSize(410, 310));
  }

  void aBadStoredValueEndsTheRestoreWithAnError() {
    // Written past the storage class, straight into the settings, and before the form exists. The
    // width of the box should be a number, so "wide" cannot be converted.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tarnix", "Lettora-2.x")
        .setValue(display(0) + "/Box/Width", "wide");
    // Not shown; restore() is called by hand so that the exception reaches the macro directly and
    // does not have to pass through Qt's event handling.
    KeptForm form(m_storage);
    QVERIFY_THROWS_EXCEPTION(LayoutManagerError, form.layoutManager().restore());
    // The flag is cleared even though the restore was broken off.
    QVERIFY(!form.layoutManager().restoring());
  }

  // Covers three runs: the first changes the layout, the second finds it and takes the sort order
  // away, the third opens without one. The default layout is kept under the plain name, the
  // current one under the name with the display text.
  void theStoreWindowKeepsItsColumnsWithTheirDefaultAndItsPanelHeight() {
    fixtures::TempDir dir;
    const auto stores = fixtures::writeDemoStore(dir.path());
    const QString plain = "Tmdi_lt_Viewer\\Tree\\Layout\\Default";
    const QString current = "Tmdi_lt_Viewer#" + displayText(0) + "\\Tree\\Layout";
    {
      auto main = shownMain();
      // Turned on before the store is opened, because a store window takes over the main window's
      // read-only flag.
      action(*main, "acPersistent")->setChecked(true);
      ViewerWindow* viewer = openStore(*main, stores[1]);
      QHeaderView& header = *viewer->tree()->header();
      header.resizeSection(0, 140);
      header.setSectionHidden(2, true);
      // moveSection counts in visual places, so the place of logical column 8 is looked up first.
      // Sizes and hiding go by the logical number.
      header.moveSection(header.visualIndex(8), 1);
      const int subject = static_cast<int>(view::Column::Subject);
      // The place comes from the header, so it is right after the hiding and moving above. Ten
      // pixels in keeps the click off the border, where it would resize the column instead of
      // sorting.
      QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                        QPoint(header.sectionViewportPosition(subject) + 10, header.height() / 2));
      auto* splitter = viewer->findChild<QSplitter*>("Splitter");
      const QList<int> sizes = splitter->sizes();
      // The total stays the same and the second pane gets 260: sizes of 400 and 200 become 340 and
      // 260.
      splitter->setSizes({sizes[0] + sizes[1] - 260, 260});
      test::writePicture(*main, "layout-store-window-saved");
    }
    QCOMPARE(m_storage->readInteger("Tmdi_lt_Viewer#" + displayText(0) + "\\HeaderPanel", "Height", 0), std::int64_t(260));
    // The default holds the values from before the changes: width 75 and not 140, sorted by column
    // 7 with direction 1 and not by Subject with direction 0.
    QCOMPARE(m_storage->readInteger(plain, "ColWidth000", 0), std::int64_t(75));
    QCOMPARE(m_storage->readInteger(plain, "SortColumn", 0), std::int64_t(7));
    QCOMPARE(m_storage->readInteger(plain, "SortDirection", 0), std::int64_t(1));
    QCOMPARE(m_storage->readInteger(current, "ColWidth000", 0), std::int64_t(140));
    QCOMPARE(m_storage->readBoolean(current, "ColVis002", true), false);
    QCOMPARE(m_storage->readInteger(current, "ColPos008", 0), std::int64_t(1));
    QCOMPARE(m_storage->readInteger(current, "SortColumn", 0), std::int64_t(5));
    QCOMPARE(m_storage->readInteger(current, "SortDirection", 1), std::int64_t(0));
    // Read with false as the fallback, so true proves the value was really written.
    QCOMPARE(m_storage->readBoolean(current, "VertGridLines", false), true);
    {
      auto main = shownMain();
      ViewerWindow* viewer = openStore(*main, stores[1]);
      QHeaderView& header = *viewer->tree()->header();
      QCOMPARE(header.sectionSize(0), 140);
      QVERIFY(header.isSectionHidden(2));
      QCOMPARE(header.visualIndex(8), 1);
      // The list opens in the kept order.
      QCOMPARE(viewer->core().list().sortColumn(), view::Column::Subject);
      QCOMPARE(viewer->core().list().sortDirection(), view::SortDirection::Ascending);
      // The information panel as high as it was dragged.
      QCOMPARE(viewer->findChild<CollapsiblePanel*>("HeaderPanel")->height(), 260);
      test::writePicture(*main, "layout-store-window-restored");
      // Takes the sort order away; the change is saved when the block ends.
      header.setSortIndicator(-1, Qt::AscendingOrder);
    }
    // No sort column is -1, kept in 32 bits, and -1 again when read back.
    QCOMPARE(m_storage->readInteger(current, "SortColumn", 0), std::int64_t(0xFFFFFFFF));
    // The second window started from restored widths, yet the default still has 75, so it was not
    // overwritten with 140.
    QCOMPARE(m_storage->readInteger(plain, "ColWidth000", 0), std::int64_t(75));
    auto main = shownMain();
    // Opened without openStore, which would wait for the work to end. The missing sort order has
    // to be seen first: the indicator is -1 until the store is read, then moves to column 7.
    main->openPath(test::qPath(stores[1]));
    ViewerWindow* viewer = test::childrenOf<ViewerWindow>(*main).value(0);
    QCOMPARE(viewer->tree()->header()->sortIndicatorSection(), -1);
    viewer->waitForWork();
    // Without a kept order the list opens newest first.
    QCOMPARE(viewer->core().list().sortColumn(), view::Column::Received);
    QCOMPARE(viewer->tree()->header()->sortIndicatorSection(), 7);
  }

  void persistentSettingsDecideWhetherTheMainWindowSaves() {
    // A fresh main window is read-only, so this whole run leaves no trace.
    shownMain()->resize(700, 500);
    QVERIFY(!m_storage->sectionExists("Twnd_lt_Main"));
    {
      auto main = shownMain();
      QVERIFY(main->layoutReadOnly());
      action(*main, "acPersistent")->setChecked(true);
      // The action switches the flag at once, while the window is open. What counts for saving is
      // its state when the window closes.
      QVERIFY(!main->layoutReadOnly());
      action(*main, "mmEAP")->setChecked(false);
      action(*main, "acCheckUpdate")->setChecked(true);
      main->resize(700, 500);
    }
    QCOMPARE(m_storage->readString("Twnd_lt_Main#" + displayText(0), "Size", {}),
             QString("700,500"));
    {
      auto main = shownMain();
      QVERIFY(action(*main, "acPersistent")->isChecked());
      QVERIFY(!action(*main, "mmEAP")->isChecked());
      QVERIFY(action(*main, "acCheckUpdate")->isChecked());
      QVERIFY(!main->layoutReadOnly());
      QCOMPARE(main->size(), QSize(700, 500));
      // Turned off, nothing is saved, the option itself included.
      action(*main, "acPersistent")->setChecked(false);
      QVERIFY(main->layoutReadOnly());
      // Changed after the option was turned off, so neither this nor the size of 600 x 400 may
      // turn up in the next run.
      action(*main, "mmEAP")->setChecked(true);
      main->resize(600, 400);
    }
    auto main = shownMain();
    // Still checked, because turning the option off was itself not saved; the values are those of
    // the first saving run, 700 x 500 among them.
    QVERIFY(action(*main, "acPersistent")->isChecked());
    QVERIFY(!action(*main, "mmEAP")->isChecked());
    QCOMPARE(main->size(), QSize(700, 500));
  }

  void aChildWithAStoredWritableLayoutSavesUnderAReadOnlyMainWindow() {
    fixtures::TempDir dir;
    const auto stores = fixtures::writeDemoStore(dir.path());
    const QString current = "Tmdi_lt_Viewer#" + displayText(0) + "\\Tree\\Layout";
    {
      auto main = shownMain();
      // The width is changed in a window that may not save, to show that the storage stays empty.
      openStore(*main, stores[1])->tree()->header()->resizeSection(0, 111);
    }
    // It took the main window's read-only flag: neither its layout nor a default is kept.
    QVERIFY(!m_storage->sectionExists("Tmdi_lt_Viewer"));
    // A flag stored for the store window itself takes precedence over the one it would get from
    // the main window.
    m_storage->writeBoolean("Tmdi_lt_Viewer", "LayoutReadOnly", false);
    {
      auto main = shownMain();
      QVERIFY(main->layoutReadOnly());
      ViewerWindow* viewer = openStore(*main, stores[1]);
      QVERIFY(!viewer->layoutReadOnly());
      viewer->tree()->header()->resizeSection(0, 111);
    }
    QCOMPARE(m_storage->readInteger(current, "ColWidth000", 0), std::int64_t(111));
  }

  // Listeners are told after the values are in the storage, so they can already read them when the
  // signal arrives.
  void theMainWindowTellsWhenItHasSaved() {
    auto main = shownMain();
    action(*main, "acPersistent")->setChecked(true);
    int saves = 0;
    connect(&main->layoutManager(), &LayoutManager::afterSave, this, [&] {
      ++saves;
      QVERIFY(m_storage->valueExists("Twnd_lt_Main", "LayoutReadOnly"));
    });
    // The save happens during destruction, and the signal still reaches its receivers then. It
    // must come exactly once.
    main.reset();
    QCOMPARE(saves, 1);
  }

  void centresOnTheWorkAreaAndOnMonitors() {
    auto form = shownForm();
    const QRect work = workAreaRect();
    // right() is the last column inside the area, so a left edge at right() - 100 leaves 101
    // pixels. In an area from 0 to 1023 that is 923 to 1023.
    form->move(work.right() - 100, work.top());
    form->centerTo(nullptr);
    // Cut to what fitted right of its left edge, then centred.
    QCOMPARE(form->width(), 100 + 1);
    // For a work area 1024 wide and a form 101 wide the left edge lands at 923 / 2, rounded down
    // to 461.
    QCOMPARE(form->pos(), work.topLeft() + QPoint((work.width() - form->width()) / 2,
                                                  (work.height() - form->height()) / 2));
    form->centerToMonitor(1);
    // Dividing by ten allows a few pixels of rounding: centres of 1623 and 1626 both give 162.
    QCOMPARE(form->geometry().center().x() / 10,
             QGuiApplication::screens()[1]->geometry().center().x() / 10);
  }
};

// Two monitors side by side, the second with one and a half times the pixel density.
int main(int argc, char* argv[]) {
  // Declared before the application, so the folder with the screen description is removed only
  // after the application is gone.
  QTemporaryDir screens;
  const QString config = screens.filePath("screens.json");
  QFile file(config);
  // Without the description the tests would have the wrong screens, so the program ends with an
  // error code instead.
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(R"({"screens": [
    {"name": "A", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96},
    {"name": "B", "x": 1024, "y": 0, "width": 1200, "height": 900, "logicalDpi": 144}]})");
  // Closed here so that the content is on disk when the platform plugin reads it.
  file.close();
  // The platform is chosen while QApplication is constructed, so the variable has to be set before
  // that. This is why the file has its own main() and not QTEST_MAIN.
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
  QApplication app(argc, argv);
  LayoutFormsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "layout_forms_test.moc"
