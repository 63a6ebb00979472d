// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/main_window.h"
#include "discovery/open_wizard.h"
#include "discovery/store_browser.h"
#include "fixtures/scoped_environment.h"
#include "fixtures/small_store.h"
#include "fixtures/windows_profile_writer.h"
#include "layout/layout_manager_registry_storage.h"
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

  // The store buttons look in the Windows profile folders named by "WindowsProfiles" too, and
  // tell of one that is not there.
  void storeButtonsLookInTheNamedProfileFolders() {
    fixtures::TempDir dir;
    const std::filesystem::path profile = dir.path() / "disk/Users/ann";
    fixtures::writeProfileFolder(profile,
                                 {{"Software\\Microsoft\\Windows Mail",
                                   {fixtures::regString("Store Root", "%USERPROFILE%\\Mail")}}});
    dir.write("disk/Users/ann/Mail/Local Folders/Inbox/1.eml", "12345");
    const QString nowhere = gui::test::qPath(dir.path() / "nowhere");
    gui::LayoutManagerRegistryStorage::forProgram()->writeString(
        QString(), "WindowsProfiles", nowhere + "; " + gui::test::qPath(profile));
    const fixtures::ScopedEnvironment environment(
        {{"HOME", dir.path().string()}, {"WINEPREFIX", (dir.path() / "no-wine").string()}});
    MainWindow window({}, text::Locale::classic());
    QString information, picked;
    bool asked = false;
    bool browsed = false;
    auto answers = gui::test::ModalAnswers([&](QWidget* modal) {
      if (auto* browser = qobject_cast<gui::StoreBrowser*>(modal)) {
        auto* tree = browser->findChild<QTreeWidget*>("Tree");
        information = browser->findChild<QLabel*>("Information")->text();
        if (tree->topLevelItemCount() == 1 && tree->topLevelItem(0)->childCount() == 1)
          tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        browsed = true;
        browser->accept();
      } else if (auto* wizard = qobject_cast<OpenWizard*>(modal); wizard && !asked) {
        asked = true;
        wizard->findChild<QRadioButton*>("rbWLM")->click();
        // From the wizard's own loop: the browser is modal over it.
        QTimer::singleShot(0, wizard->findChild<QPushButton*>("bWLM"), &QPushButton::click);
      } else if (wizard && browsed) {
        picked = wizard->findChild<QComboBox*>("feWLM")->currentText();
        wizard->reject();
      }
    });
    window.openWithWizard();
    QCOMPARE(picked,
             gui::test::qPath(std::filesystem::canonical(profile / "Mail/Local Folders/Inbox")));
    QCOMPARE(information, "Folder " + nowhere + " does not exist.");
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
