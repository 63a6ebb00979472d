// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>

#include "controls/collapsible_panel.h"
#include "support/pictures.h"

using lettora::gui::CollapsiblePanel;

namespace {

// A store window's bottom: a list that takes the free room, the panel below it.
struct PanelInLayout {
  // Becomes the parent of the list and the panel through the layout, so destroying it deletes
  // both.
  QWidget frame;
  QPlainTextEdit* list = new QPlainTextEdit("the list");
  CollapsiblePanel* panel = new CollapsiblePanel("Information");

  PanelInLayout() {
    auto* layout = new QVBoxLayout(&frame);
    // Without margins and spacing the two heights add up to the frame's, which the height checks
    // rely on.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(list);
    layout->addWidget(panel);
    panel->setContent(new QPlainTextEdit("Problems while reading the store:\n  none"));
    frame.resize(480, 420);
    frame.show();
  }
  // Read afresh at each call; this is also the whole height of a collapsed panel.
  int headerHeight() const { return panel->header()->height(); }
};

}  // namespace

// Drives the panel with mouse, keyboard, properties and direct calls, in a box layout and in a
// splitter. Heights that depend on the surrounding layout are checked with QTRY_COMPARE, which
// keeps processing events until they match or time runs out.
class CollapsiblePanelTest : public QObject {
  Q_OBJECT

 private slots:
  void clickOnTheHeaderTogglesAndSignals() {
    PanelInLayout window;
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame));
    CollapsiblePanel& panel = *window.panel;
    QSignalSpy opened(&panel, &CollapsiblePanel::expanded);
    QSignalSpy closed(&panel, &CollapsiblePanel::collapsed);

    // A new panel starts expanded, so the first click closes it.
    QTest::mouseClick(panel.header(), Qt::LeftButton);
    QVERIFY(!panel.isExpanded());
    QVERIFY(!panel.content()->isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(opened.count(), 0);

    QTest::mouseClick(panel.header(), Qt::LeftButton);
    QVERIFY(panel.isExpanded());
    QVERIFY(panel.content()->isVisible());
    QCOMPARE(opened.count(), 1);

    // Keyboard users open and close it too; setting the state it has signals nothing.
    QTest::keyClick(panel.header(), Qt::Key_Space);
    QVERIFY(!panel.isExpanded());
    panel.setExpanded(false);
    // Two closings so far, by click and by Space; setExpanded(false) on the closed panel added
    // none.
    QCOMPARE(closed.count(), 2);
    QCOMPARE(opened.count(), 1);

    // A press that is released elsewhere is no click.
    QTest::mousePress(panel.header(), Qt::LeftButton);
    QTest::mouseRelease(panel.header(), Qt::LeftButton, {}, QPoint(-5, -5));
    // The panel was closed before the press, so a release counted as a click would have opened it.
    QVERIFY(!panel.isExpanded());
  }

  void heightFollowsTheStateInALayout() {
    PanelInLayout window;
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame));
    CollapsiblePanel& panel = *window.panel;
    // 200 is the open height of a panel that was given none.
    QCOMPARE(panel.height(), 200);

    panel.setExpanded(false);
    // The panel shrinks at once, the list grows once the layout has run.
    QCOMPARE(panel.height(), window.headerHeight());
    QTRY_COMPARE(window.list->height(), window.frame.height() - window.headerHeight());

    // A new open height waits for the next opening.
    panel.setOpenHeight(120);
    // Gives the layout time to run, so a height applied too early would show in the next check.
    QTest::qWait(20);
    QCOMPARE(panel.height(), window.headerHeight());
    panel.setExpanded(true);
    // With the frame at 420 the list gets 300.
    QTRY_COMPARE(window.list->height(), window.frame.height() - 120);
    QCOMPARE(panel.height(), 120);

    // On an open panel the new height takes effect without closing and opening it.
    panel.setOpenHeight(160);
    QTRY_COMPARE(panel.height(), 160);
  }

  void collapsingInASplitterGivesTheRoomBack() {
    QSplitter splitter(Qt::Vertical);
    auto* list = new QPlainTextEdit("the list");
    auto* panel = new CollapsiblePanel("Attachments");
    panel->setContent(new QPlainTextEdit);
    splitter.addWidget(list);
    splitter.addWidget(panel);
    // The list takes the spare room when the splitter is resized, and the panel keeps its height.
    splitter.setStretchFactor(0, 1);
    splitter.resize(480, 420);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    QCOMPARE(panel->height(), 200);
    // Leaves out the splitter's handle, so it is less than the splitter's height. The sum must
    // stay the same as room moves between the two widgets.
    const int total = list->height() + panel->height();

    panel->setExpanded(false);
    QCOMPARE(panel->height(), panel->header()->height());
    // The list must receive exactly what the panel gave up; otherwise a gap would remain below the
    // header.
    QTRY_COMPARE(list->height() + panel->height(), total);

    panel->setExpanded(true);
    QTRY_COMPARE(panel->height(), 200);
    QCOMPARE(list->height() + panel->height(), total);

    // The height the user dragged the splitter to, lower or higher, is the one it opens with
    // next time.
    for (const int dragged : {150, 260}) {
      // Stands in for dragging the handle. Both sizes add up to `total`, so the splitter has no
      // need to scale them.
      splitter.setSizes({total - dragged, dragged});
      QCOMPARE(panel->height(), dragged);
      // Closing has to remember the dragged height, since the panel's own height then shrinks to
      // the header's.
      panel->setExpanded(false);
      panel->setExpanded(true);
      QTRY_COMPARE(panel->height(), dragged);
      // The dragged height replaces the open height: 200 becomes 150 in the first round and 260 in
      // the second.
      QCOMPARE(panel->openHeight(), dragged);
    }
  }

  void layoutStorageReadsAndWritesTheProperties() {
    CollapsiblePanel panel("Header");
    // setProperty returns true only for a property declared in the class. For an unknown name it
    // would add a dynamic one and return false.
    QVERIFY(panel.setProperty("Expanded", false));
    QVERIFY(panel.setProperty("Height", 250));
    QCOMPARE(panel.isExpanded(), false);
    // The panel is closed here, so "Height" stands for the height it opens to, not the one it has
    // now.
    QCOMPARE(panel.openHeight(), 250);
    QCOMPARE(panel.property("Expanded"), QVariant(false));
    QCOMPARE(panel.property("Height"), QVariant(250));
  }

  void replacedContentIsDeleted() {
    CollapsiblePanel panel("Attachments (0)");
    // QPointer turns null when its widget is deleted, which a plain pointer could not show.
    QPointer<QWidget> first = new QPlainTextEdit;
    panel.setContent(first);
    panel.setExpanded(false);
    auto* second = new QPlainTextEdit;
    panel.setContent(second);
    // No events are processed in between, so the old content must be deleted at once and not by
    // deleteLater.
    QVERIFY(first.isNull());
    QCOMPARE(panel.content(), second);
    QCOMPARE(second->parentWidget(), &panel);
    // isHidden looks at the widget's own state; isVisible would be false in any case, as the panel
    // is never shown.
    QVERIFY(second->isHidden());
  }

  void pictures() {
    PanelInLayout window;
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame));
    lettora::gui::test::writePicture(window.frame, "collapsible_panel_open");
    window.panel->setExpanded(false);
    // The list grows only after the layout has run, so the picture waits for it.
    QTRY_COMPARE(window.list->height(), window.frame.height() - window.headerHeight());
    lettora::gui::test::writePicture(window.frame, "collapsible_panel_closed");
  }
};

QTEST_MAIN(CollapsiblePanelTest)
#include "collapsible_panel_test.moc"
