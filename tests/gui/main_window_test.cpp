// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QRadioButton>
#include <QTest>

#include "app/main_window.h"
#include "discovery/open_wizard.h"
#include "fixtures/small_store.h"
#include "support/main_window_children.h"
#include "support/modal_answers.h"
#include "viewer/viewer_window.h"

using namespace lettora;
using gui::MainWindow;
using gui::OpenWizard;

namespace {

// Answers the open wizard with `answer`; every other dialog is accepted.
gui::test::ModalAnswers answerWizard(std::function<void(OpenWizard&)> answer) {
  return gui::test::ModalAnswers([answer](QWidget* modal) {
    if (auto* wizard = qobject_cast<OpenWizard*>(modal)) answer(*wizard);
  });
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void framesChildrenOnDarkGrey() {
    MainWindow window({}, text::Locale::classic());
    QCOMPARE(window.windowTitle(), QString("Tarnix Lettora"));
    QCOMPARE(window.size(), QSize(1024, 800));
    QCOMPARE(window.mdiArea()->background().color(), QColor(79, 82, 87));
  }

  // "&Open..." opens what the wizard names, as the kind chosen there.
  void openShowsTheWizardAndOpensItsChoice() {
    fixtures::TempDir dir;
    const auto store = fixtures::writeSmallStore(dir, stores::StoreKind::OutlookExpress,
                                                 {fixtures::StoreMail("Subject: a\n\nbody\n")});
    MainWindow window({}, text::Locale::classic());
    window.show();
    auto answers = answerWizard([&](OpenWizard& wizard) {
      wizard.findChild<QRadioButton*>("rbOE")->click();
      wizard.findChild<QComboBox*>("feOE")->setEditText(gui::test::qPath(store));
      wizard.accept();
    });
    window.findChild<QAction*>("acOpen")->trigger();
    const auto viewers = gui::test::childrenOf<gui::ViewerWindow>(window);
    QCOMPARE(viewers.size(), 1);
    QCOMPARE(viewers[0]->windowTitle(), QString::fromStdString(store.stem().string()));
  }

  // The wizard starts with the window's "Evaluate attachment presence" and gives its own back
  // on OK, even while its check box is disabled; a cancel leaves the window's as it was.
  void wizardCarriesTheAttachmentOption() {
    MainWindow window({}, text::Locale::classic());
    auto* option = window.findChild<QAction*>("mmEAP");
    bool confirm = false;
    bool shown = true;
    auto answers = answerWizard([&](OpenWizard& wizard) {
      auto* check = wizard.findChild<QCheckBox*>("cbxEAP");
      shown = check->isChecked();
      check->setChecked(!shown);
      wizard.findChild<QRadioButton*>("rbOE")->click();
      QVERIFY(!check->isEnabled());
      confirm ? wizard.accept() : wizard.reject();
    });
    window.openWithWizard();
    QVERIFY(shown);
    QVERIFY(option->isChecked());
    confirm = true;
    window.openWithWizard();
    QVERIFY(!option->isChecked());
    QVERIFY(window.mdiArea()->subWindowList().isEmpty());  // an empty path opens nothing
    QCOMPARE(answers.messageTexts(), QStringList{"File  does not exist."});
  }

  // A start without paths asks for one as soon as the window is up, over the window.
  void startWithoutPathsShowsTheWizard() {
    MainWindow window({}, text::Locale::classic());
    window.openWizardOnceShown();
    int wizards = 0;
    bool windowShown = false;
    QPoint offCentre;
    auto answers = answerWizard([&](OpenWizard& wizard) {
      ++wizards;
      windowShown = window.isVisible();
      offCentre = wizard.frameGeometry().center() - window.frameGeometry().center();
      wizard.reject();
    });
    window.show();
    QTRY_COMPARE(wizards, 1);
    QVERIFY(windowShown);
    // Within the rounding of centring a frame on a frame.
    QVERIFY2(qAbs(offCentre.x()) <= 2 && qAbs(offCentre.y()) <= 2,
             qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
