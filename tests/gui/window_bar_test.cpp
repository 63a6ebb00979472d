// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "controls/icons.h"
#include "controls/window_bar.h"
#include "support/pictures.h"

using lettora::gui::WindowBar;
using lettora::gui::WindowImage;
using lettora::gui::windowImage;

namespace {

// Counts the wheel turns that reach it: what the bar lets through.
class Frame : public QWidget {
 public:
  int wheelTurns = 0;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    ++wheelTurns;
    // Accepting ends the event's way up the parents; the count is then the turns that the widgets
    // inside the frame ignored.
    event->accept();
  }
};

// The main window's arrangement: the bar on top of an MDI area.
struct MdiFrame {
  Frame frame;
  // The area is declared before the bar because members are initialised in that order and the
  // bar's constructor takes the area.
  QMdiArea* area = new QMdiArea;
  WindowBar* bar = new WindowBar(area);

  MdiFrame() {
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Adding a widget to the frame's layout makes the frame its parent, so the area and the bar
    // are destroyed with the frame.
    layout->addWidget(bar);
    layout->addWidget(area);
    area->setBackground(QColor(79, 82, 87));
    frame.resize(800, 400);
    frame.show();
  }

  QMdiSubWindow* open(const QString& title, const QIcon& image = windowImage(WindowImage::Mailbox),
                      const QString& hint = {}) {
    // The area wraps the label in a sub-window that it creates itself; Qt marks such a window to
    // be deleted on close, which the closing tests rely on.
    QMdiSubWindow* window = area->addSubWindow(new QLabel(title));
    window->setWindowTitle(title);
    window->show();
    bar->addWindow(window, image, hint);
    return window;
  }

  QPoint centreOf(QMdiSubWindow* window) const {
    // The geometry is relative to the button's parent, so the point can go straight to windowAt()
    // and menuAt().
    return bar->buttonFor(window)->geometry().center();
  }

  QAction* menuItem(const char* name) const {
    // Items are found by object name, which stays fixed while the text of wacTitle changes with
    // the window. A name that does not exist gives null, which the callers do not expect.
    return bar->findChild<QMenu*>("WinBarMenu")->findChild<QAction*>(name);
  }
};

}  // namespace

// Each test function and data row gets a new frame from init(), so buttons, window states and the
// auto-size setting do not carry over.
class WindowBarTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_mdi = std::make_unique<MdiFrame>();
    // The tests send mouse events and compare positions, which need a frame that is on screen and
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&m_mdi->frame));
  }
  void cleanup() { m_mdi.reset(); }

  void oneButtonPerWindowWithCaptionHintAndImage() {
    QCOMPARE(m_mdi->bar->objectName(), QString("mdibg"));
    const QIcon store = windowImage(WindowImage::OutlookExpress);
    QMdiSubWindow* inbox = m_mdi->open("Inbox", store, "/mail/Inbox.dbx");
    QMdiSubWindow* sent = m_mdi->open("Sent");
    QCOMPARE(m_mdi->bar->windows(), QList<QMdiSubWindow*>({inbox, sent}));
    QAbstractButton* button = m_mdi->bar->buttonFor(inbox);
    QCOMPARE(button->text(), QString("Inbox"));
    QCOMPARE(button->toolTip(), QString("/mail/Inbox.dbx"));
    // QIcon has no comparison operator; equal cache keys show that the button holds the very icon
    // passed in.
    QCOMPARE(button->icon().cacheKey(), store.cacheKey());
    QCOMPARE(button->size(), QSize(150, 22));
    QCOMPARE(m_mdi->bar->windowAt(m_mdi->centreOf(sent)), sent);
    // Two buttons end at 2 + 152 + 150 = 304, far left of this point near the right edge of the
    // 800 wide frame, so no window is found.
    QCOMPARE(m_mdi->bar->windowAt(QPoint(m_mdi->bar->width() - 3, 5)), nullptr);
  }

  void buttonFollowsTitleAndActiveWindow() {
    QMdiSubWindow* first = m_mdi->open("First");
    QMdiSubWindow* second = m_mdi->open("Second");
    first->setWindowTitle("Renamed");
    QCOMPARE(m_mdi->bar->buttonFor(first)->text(), QString("Renamed"));

    m_mdi->area->setActiveSubWindow(first);
    QVERIFY(m_mdi->bar->buttonFor(first)->isChecked());
    QVERIFY(!m_mdi->bar->buttonFor(second)->isChecked());

    // A click activates; a second click on the active window's button keeps it selected.
    for (int click = 0; click < 2; ++click) {
      QTest::mouseClick(m_mdi->bar->buttonFor(second), Qt::LeftButton);
      QCOMPARE(m_mdi->area->activeSubWindow(), second);
      QVERIFY(m_mdi->bar->buttonFor(second)->isChecked());
      QVERIFY(!m_mdi->bar->buttonFor(first)->isChecked());
    }

    // A minimised window comes back when its button is clicked.
    first->showMinimized();
    QTest::mouseClick(m_mdi->bar->buttonFor(first), Qt::LeftButton);
    QVERIFY(!first->isMinimized());
    QCOMPARE(m_mdi->area->activeSubWindow(), first);
  }

  void closedWindowLosesItsButton() {
    QMdiSubWindow* first = m_mdi->open("First");
    QMdiSubWindow* second = m_mdi->open("Second");
    QPointer<QAbstractButton> button = m_mdi->bar->buttonFor(first);
    first->close();
    // The window is deleted later from the event loop, so the check is repeated until the button
    // is gone and the QPointer has turned null.
    QTRY_VERIFY(button.isNull());
    QCOMPARE(m_mdi->bar->windows(), QList<QMdiSubWindow*>({second}));
    // The buttons that are left close up.
    QCOMPARE(m_mdi->bar->buttonFor(second)->x(), 2);
  }

  void draggingAButtonMovesIt() {
    QMdiSubWindow* a = m_mdi->open("A");
    QMdiSubWindow* b = m_mdi->open("B");
    QMdiSubWindow* c = m_mdi->open("C");
    WindowBar& bar = *m_mdi->bar;
    QAbstractButton* button = bar.buttonFor(a);
    // The button moves under the mouse: each point is given in the bar's coordinates.
    const auto at = [&](QPoint barPoint) { return button->mapFrom(&bar, barPoint); };
    const QPoint grip(20, 10);
    QTest::mousePress(button, Qt::LeftButton, {}, grip);
    // The button starts at x 2 and is held 20 pixels in, so the drag starts at x 22 of the bar.
    const QPoint start = button->mapTo(&bar, grip);
    // Once its centre passes c's, the button takes c's place and the others move up.
    const QPoint overC = m_mdi->centreOf(c) + QPoint(10, 0);
    // Halfway between x 22 and 390 is 206. Held 20 pixels in, the button then starts at 186 and
    // has its centre near 260: past b's centre at 228, but short of c's at 380.
    QTest::mouseMove(button, at((start + overC) / 2));
    QCOMPARE(bar.windows(), QList<QMdiSubWindow*>({b, a, c}));
    QTest::mouseMove(button, at(overC));
    QCOMPARE(bar.windows(), QList<QMdiSubWindow*>({b, c, a}));
    // Slots are 152 apart, a 150 wide button and a gap of 2, so the second slot starts at 154.
    QCOMPARE(bar.buttonFor(c)->x(), 2 + 152);
    QTest::mouseRelease(button, Qt::LeftButton, {}, at(overC));

    QCOMPARE(bar.windows(), QList<QMdiSubWindow*>({b, c, a}));
    // The place of the dragged button is checked only after the release, when it has left the
    // mouse and settled in the third slot at 306.
    QCOMPARE(bar.buttonFor(a)->x(), 2 + 2 * 152);
    // A drag is no click: the active window stays.
    QCOMPARE(m_mdi->area->activeSubWindow(), c);

    // Back to the front, dragged beyond the bar's start.
    QTest::mousePress(button, Qt::LeftButton, {}, grip);
    // Far left of the bar the order can go no further than the first slot, and after the release
    // the button stands at x 2, not at a negative position.
    QTest::mouseMove(button, at({-500, 10}));
    QTest::mouseRelease(button, Qt::LeftButton, {}, at({-500, 10}));
    QCOMPARE(bar.windows(), QList<QMdiSubWindow*>({a, b, c}));
    QCOMPARE(bar.buttonFor(a)->x(), 2);
  }

  void middleClickClosesTheWindow() {
    QPointer<QMdiSubWindow> first = m_mdi->open("First");
    QMdiSubWindow* second = m_mdi->open("Second");
    QTest::mouseClick(m_mdi->bar->buttonFor(first), Qt::MiddleButton);
    QTRY_VERIFY(first.isNull());
    QCOMPARE(m_mdi->bar->windows(), QList<QMdiSubWindow*>({second}));
  }

  void wheelStopsAtTheBar() {
    QMdiSubWindow* first = m_mdi->open("First");
    m_mdi->open("Second");
    m_mdi->area->setActiveSubWindow(first);
    const auto turn = [](QWidget* target) {
      // An angle of 120 is one notch of a common mouse wheel. Sent through the application, the
      // event climbs to the parents while it is ignored, so a turn that the bar let through would
      // reach the frame.
      QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &wheel);
    };
    turn(m_mdi->bar->buttonFor(first));
    turn(m_mdi->bar);
    QCOMPARE(m_mdi->frame.wheelTurns, 0);
    // The active window is checked as well, since a turn could be swallowed and still switch
    // windows.
    QCOMPARE(m_mdi->area->activeSubWindow(), first);
  }

  void menuTitleNamesTheWindowUnderTheMouse() {
    QMdiSubWindow* first = m_mdi->open("First");
    m_mdi->open("Second");
    WindowBar& bar = *m_mdi->bar;

    // Right-clicked on a button, the event reaches the bar.
    QAbstractButton* button = bar.buttonFor(first);
    QContextMenuEvent onFirst(QContextMenuEvent::Mouse, QPoint(10, 10),
                              button->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(button, &onFirst);
    QMenu* menu = bar.findChild<QMenu*>("WinBarMenu");
    // The wait allows for a menu that opens only once the event loop runs. It is hidden again
    // before its items are used, so that no open popup is left to take the input.
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    QCOMPARE(m_mdi->menuItem("wacTitle")->text(), QString("First"));
    QCOMPARE(menu->defaultAction(), m_mdi->menuItem("wacClose"));
    // Second was opened last and is active, so triggering the title has to bring First forward.
    m_mdi->menuItem("wacTitle")->trigger();
    QCOMPARE(m_mdi->area->activeSubWindow(), first);

    // No button lies under this point. The items that act on one window have no target and are
    // disabled, while those that act on all windows stay usable.
    bar.menuAt(QPoint(bar.width() - 3, 5));
    QCOMPARE(m_mdi->menuItem("wacTitle")->text(), QString("<none>"));
    for (const char* name : {"wacTitle", "wacRestore", "wacMinimize", "wacMaximize", "wacClose"})
      QVERIFY2(!m_mdi->menuItem(name)->isEnabled(), name);
    for (const char* name : {"wacMinimizeAll", "wacCloseAll", "wacAutoSize"})
      QVERIFY2(m_mdi->menuItem(name)->isEnabled(), name);
  }

  void menuItemsSetTheStateOfTheWindowUnderTheMouse_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<Qt::WindowState>("before");
    QTest::addColumn<Qt::WindowState>("after");
    QTest::newRow("Minimize") << "wacMinimize" << Qt::WindowNoState << Qt::WindowMinimized;
    // In each row the state before differs from the state after, so an item that does nothing
    // fails.
    QTest::newRow("Maximize") << "wacMaximize" << Qt::WindowMinimized << Qt::WindowMaximized;
    QTest::newRow("Restore") << "wacRestore" << Qt::WindowMaximized << Qt::WindowNoState;
  }
  void menuItemsSetTheStateOfTheWindowUnderTheMouse() {
    QFETCH(QString, item);
    QFETCH(Qt::WindowState, before);
    QFETCH(Qt::WindowState, after);
    QMdiSubWindow* first = m_mdi->open("First");
    QMdiSubWindow* second = m_mdi->open("Second");
    m_mdi->area->setActiveSubWindow(first);
    second->setWindowState(before);
    // The point given to menuAt() chooses the window that the items act on, so it must come before
    // the trigger.
    m_mdi->bar->menuAt(m_mdi->centreOf(second));
    m_mdi->menuItem(qPrintable(item))->trigger();
    // Qt reports the active window through a flag in the same set; it is masked out because only
    // the minimised or maximised state matters here.
    QCOMPARE(second->windowState() & ~Qt::WindowActive, Qt::WindowStates(after));
    QCOMPARE(first->windowState() & ~Qt::WindowActive, Qt::WindowStates(Qt::WindowNoState));
  }

  void closeItemsCloseOneOrAll() {
    QPointer<QMdiSubWindow> first = m_mdi->open("First");
    QPointer<QMdiSubWindow> second = m_mdi->open("Second");
    QPointer<QMdiSubWindow> third = m_mdi->open("Third");
    m_mdi->bar->menuAt(m_mdi->centreOf(second));
    m_mdi->menuItem("wacClose")->trigger();
    // Closing deletes the windows later, so the QPointers are polled until they turn null; a plain
    // pointer would dangle.
    QTRY_VERIFY(second.isNull());
    QVERIFY(first && third);

    m_mdi->menuItem("wacMinimizeAll")->trigger();
    QVERIFY(first->isMinimized() && third->isMinimized());

    m_mdi->menuItem("wacCloseAll")->trigger();
    QTRY_VERIFY(first.isNull() && third.isNull());
    QVERIFY(m_mdi->bar->windows().isEmpty());
    QVERIFY(m_mdi->area->subWindowList().isEmpty());
  }

  void autoSizeSharesOneRow() {
    // At full width eight buttons would need 2 + 8 * 152 = 1218 pixels, more than the 800 of the
    // frame, so one row is possible only with narrower buttons.
    for (int i = 0; i < 8; ++i) m_mdi->open(QString("Window %1").arg(i));
    const QList<QMdiSubWindow*> windows = m_mdi->bar->windows();
    const auto buttonOf = [&](int i) { return m_mdi->bar->buttonFor(windows[i]); };
    QVERIFY(m_mdi->bar->autoSize());
    // One row is a 22 high button with 2 pixels above and below. The layout applies a new height
    // through the event loop, hence the retry.
    QTRY_COMPARE(m_mdi->bar->height(), 26);
    QVERIFY(buttonOf(0)->width() < 150);
    QCOMPARE(buttonOf(7)->y(), buttonOf(0)->y());
    QVERIFY(buttonOf(7)->geometry().right() < m_mdi->bar->width());

    m_mdi->bar->menuAt({});
    QVERIFY(m_mdi->menuItem("wacAutoSize")->isChecked());
    m_mdi->menuItem("wacAutoSize")->trigger();
    QVERIFY(!m_mdi->bar->autoSize());
    QCOMPARE(buttonOf(0)->width(), 150);
    // 150 wide, five fit in a row of 800: the bar grows a second row.
    QCOMPARE(buttonOf(5)->y(), buttonOf(0)->y() + 24);
    QCOMPARE(buttonOf(5)->x(), buttonOf(0)->x());
    // A second row adds 24 to the 26 of a single one.
    QTRY_COMPARE(m_mdi->bar->height(), 50);
  }

  void pictures() {
    m_mdi->open("Inbox", windowImage(WindowImage::OutlookExpress), "/home/user/Mail/Inbox.dbx");
    m_mdi->open("Archive 2009", windowImage(WindowImage::EmlFolder),
                "/home/user/Mail/Archive 2009");
    QMdiSubWindow* hovered =
        m_mdi->open("Sent", windowImage(WindowImage::Mailbox), "/home/user/Mail/Sent");
    m_mdi->open("A rather long message subject line", windowImage(WindowImage::MessageFromStore));
    QMdiSubWindow* active = m_mdi->open("note.eml", windowImage(WindowImage::MessageFile));
    m_mdi->area->setActiveSubWindow(active);
    QTest::mouseMove(m_mdi->bar->buttonFor(hovered));
    // The button counts as hovered only after its enter event is handled, so the picture waits for
    // that; otherwise it could miss the hover look.
    QTRY_VERIFY(m_mdi->bar->buttonFor(hovered)->underMouse());
    lettora::gui::test::writePicture(m_mdi->frame, "window_bar");
  }

 private:
  std::unique_ptr<MdiFrame> m_mdi;
};

QTEST_MAIN(WindowBarTest)
#include "window_bar_test.moc"
