// SPDX-License-Identifier: GPL-3.0-or-later
// The open wizard: which block the chosen kind enables, when OK may be pressed, what OK hands
// back and keeps in the histories, and the browse and store buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "app/main_window.h"
#include "controls/history_combo_box.h"
#include "discovery/open_wizard.h"
#include "discovery/store_browser.h"
#include "fixtures/file_write.h"
#include "support/found_stores.h"
#include "support/main_window_children.h"
#include "support/modal_answers.h"
#include "support/pictures.h"

using namespace lettora;
using gui::OpenWizard;
using stores::PathKind;

namespace {

const QStringList kBlocks{"TB", "WLM", "EML", "OE"};

template <typename Widget>
Widget* part(const OpenWizard& wizard, const QString& name) {
  auto* widget = wizard.findChild<Widget*>(name);
  if (!widget) qFatal("no %s", qPrintable(name));
  return widget;
}

gui::HistoryComboBox* box(const OpenWizard& wizard, const QString& block) {
  return part<gui::HistoryComboBox>(wizard, "fe" + block);
}

}  // namespace

class OpenWizardTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { m_found = std::make_unique<gui::test::FoundStores>(); }
  void cleanup() { m_found.reset(); }

  // The chosen kind's path box, browse and store buttons are usable, the others not, and the
  // attachment option only for the kinds that evaluate it.
  void chosenKindEnablesItsBlock_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("evaluateEnabled");
    QTest::newRow("Thunderbird") << "TB" << true;
    QTest::newRow("folder") << "WLM" << true;
    QTest::newRow("single file") << "EML" << false;
    QTest::newRow("Outlook Express") << "OE" << false;
  }
  void chosenKindEnablesItsBlock() {
    QFETCH(QString, chosen);
    QFETCH(bool, evaluateEnabled);
    OpenWizard wizard = makeWizard();
    part<QRadioButton>(wizard, "rb" + chosen)->click();
    for (const QString& block : kBlocks) {
      const bool enabled = block == chosen;
      QCOMPARE(box(wizard, block)->isEnabled(), enabled);
      QCOMPARE(part<QToolButton>(wizard, "sb" + block)->isEnabled(), enabled);
      if (block != "EML") QCOMPARE(part<QPushButton>(wizard, "b" + block)->isEnabled(), enabled);
    }
    QCOMPARE(part<QCheckBox>(wizard, "cbxEAP")->isEnabled(), evaluateEnabled);
  }

  void startsWithThunderbirdChosenAndOkDisabled() {
    OpenWizard wizard = makeWizard();
    QCOMPARE(wizard.windowTitle(), QString("Open Wizard"));
    QVERIFY(part<QRadioButton>(wizard, "rbTB")->isChecked());
    QVERIFY(!part<QPushButton>(wizard, "bOK")->isEnabled());
    QCOMPARE(wizard.chosenKind(), PathKind::Mbox);
  }

  // OK needs some path box with more than blanks, whichever kind is chosen; it hands back the
  // chosen kind's text unchanged and keeps it in that box's history, even when empty.
  void okTakesTheChosenKindsTextAsItIs() {
    OpenWizard wizard = makeWizard();
    auto* ok = part<QPushButton>(wizard, "bOK");
    QTest::keyClicks(box(wizard, "TB")->lineEdit(), "  ");
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(box(wizard, "TB")->lineEdit(), "/mail/Inbox");
    QVERIFY(ok->isEnabled());
    part<QRadioButton>(wizard, "rbOE")->click();
    QVERIFY(ok->isEnabled());
    ok->click();
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(wizard.chosenKind(), PathKind::OutlookExpress);
    QCOMPARE(wizard.chosenPath(), QString());
    QCOMPARE(box(wizard, "OE")->count(), 1);
    QCOMPARE(box(wizard, "TB")->count(), 0);

    part<QRadioButton>(wizard, "rbEML")->click();
    box(wizard, "EML")->setEditText(" /mail/a.eml ");
    wizard.accept();
    QCOMPARE(wizard.chosenKind(), PathKind::EmlFile);
    QCOMPARE(wizard.chosenPath(), QString(" /mail/a.eml "));
  }

  // A path confirmed twice in different letter case stays one entry; a cancel adds nothing.
  void historyKeepsOneEntryPerPathIgnoringCase() {
    OpenWizard wizard = makeWizard();
    QComboBox* path = box(wizard, "TB");
    path->setEditText("/Mail/Inbox");
    wizard.accept();
    path->setEditText("/MAIL/INBOX");
    wizard.accept();
    path->setEditText("/Mail/Sent");
    wizard.reject();
    path->setEditText("/Mail/Archive");
    wizard.accept();
    QCOMPARE(path->count(), 2);
    QCOMPARE(path->itemText(0), QString("/Mail/Inbox"));
    QCOMPARE(path->itemText(1), QString("/Mail/Archive"));
    QCOMPARE(path->currentText(), QString("/Mail/Archive"));
  }

  // The file dialog starts in the folder of the box's text and its pick fills the box; the
  // folder block asks for a folder, from the browse button or a double click on the box.
  void browsingFillsTheBox_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("byDoubleClick");
    QTest::addColumn<QString>("file");  // one its dialog's first filter shows
    // clang-format off
    QTest::newRow("Outlook Express file") << "OE" << "odOE" << false << "Picked.dbx";
    QTest::newRow("e-mail file by double click") << "EML" << "odEML" << true << "picked.eml";
    QTest::newRow("Thunderbird file") << "TB" << "odTB" << false << "Picked";
    QTest::newRow("folder") << "WLM" << "FolderDialog" << false << "";
    // clang-format on
  }
  void browsingFillsTheBox() {
    QFETCH(QString, block);
    QFETCH(QString, dialog);
    QFETCH(bool, byDoubleClick);
    QFETCH(QString, file);
    // The folder dialog starts at the box's folder; a file dialog at the folder of its text.
    const bool forFolder = file.isEmpty();
    const std::filesystem::path folder = m_found->inbox.parent_path();
    const std::filesystem::path picked =
        forFolder ? folder.parent_path() : folder / file.toStdString();
    if (!forFolder) fixtures::writeFile(picked, "x");
    OpenWizard wizard = makeWizard();
    wizard.show();
    part<QRadioButton>(wizard, "rb" + block)->click();
    box(wizard, block)->setEditText(gui::test::qPath(forFolder ? folder : folder / "typed"));
    QString shownName, shownFolder;
    gui::test::ModalAnswers answers([&](QWidget* modal) {
      auto* files = qobject_cast<QFileDialog*>(modal);
      if (!files) return;
      shownName = files->objectName();
      shownFolder = files->directory().absolutePath();
      // Typed as a user does: selectFile() leaves a focused name box alone.
      if (forFolder) {
        files->setDirectory(gui::test::qPath(picked));
      } else {
        files->findChild<QLineEdit*>("fileNameEdit")->setText(gui::test::qPath(picked));
      }
      static_cast<QDialog*>(files)->accept();
    });
    if (byDoubleClick) {
      QTest::mouseDClick(box(wizard, block)->lineEdit(), Qt::LeftButton);
    } else {
      part<QToolButton>(wizard, "sb" + block)->click();
    }
    QCOMPARE(shownName, dialog);
    QCOMPARE(shownFolder, gui::test::qPath(folder));
    QCOMPARE(box(wizard, block)->currentText(), gui::test::qPath(picked));
    QVERIFY(part<QPushButton>(wizard, "bOK")->isEnabled());
  }

  // A store button puts the store picked in the browser into its box; a cancelled browser
  // leaves the box as it was.
  void storeButtonTakesThePickedStore() {
    OpenWizard wizard = makeWizard();
    wizard.show();
    part<QRadioButton>(wizard, "rbOE")->click();
    bool pick = true;
    gui::test::ModalAnswers answers([&](QWidget* modal) {
      auto* browser = qobject_cast<gui::StoreBrowser*>(modal);
      if (!browser) return;
      auto* tree = browser->findChild<QTreeWidget*>("Tree");
      tree->setCurrentItem(tree->topLevelItem(0)->child(0));
      pick ? browser->accept() : browser->reject();
    });
    part<QPushButton>(wizard, "bOE")->click();
    QCOMPARE(box(wizard, "OE")->currentText(), gui::test::qPath(m_found->inbox));
    QVERIFY(part<QPushButton>(wizard, "bOK")->isEnabled());
    gui::test::writePicture(wizard, "open-wizard");
    pick = false;
    part<QPushButton>(wizard, "bOE")->click();
    QCOMPARE(box(wizard, "OE")->currentText(), gui::test::qPath(m_found->inbox));
  }

  // The wizard keeps its histories, texts and kind with the main window's storage: not while
  // "Persistent settings" is off and nothing was kept for it yet, and from then on in every run.
  void keepsHistoriesWhileSettingsPersist() {
    QTemporaryDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    gui::MainWindow main({}, text::Locale::classic());
    auto confirm = [&](const QString& block, const QString& path) {
      OpenWizard wizard = makeWizard(&main);
      wizard.show();
      part<QRadioButton>(wizard, "rb" + block)->click();
      box(wizard, block)->setEditText(path);
      wizard.accept();
    };
    confirm("WLM", "/mail/Local Folders");
    {
      OpenWizard wizard = makeWizard(&main);
      wizard.show();
      QVERIFY(part<QRadioButton>(wizard, "rbTB")->isChecked());
      QCOMPARE(box(wizard, "WLM")->count(), 0);
    }
    main.findChild<QAction*>("acPersistent")->setChecked(true);
    confirm("WLM", "/mail/Local Folders");
    confirm("WLM", "/mail/Archive");
    main.findChild<QAction*>("acPersistent")->setChecked(false);
    confirm("OE", "/oe/Inbox.dbx");
    OpenWizard wizard = makeWizard(&main);
    wizard.show();
    QVERIFY(part<QRadioButton>(wizard, "rbOE")->isChecked());
    QVERIFY(box(wizard, "OE")->isEnabled());
    QCOMPARE(box(wizard, "OE")->currentText(), QString("/oe/Inbox.dbx"));
    QCOMPARE(box(wizard, "WLM")->items(), (QStringList{"/mail/Local Folders", "/mail/Archive"}));
    QCOMPARE(box(wizard, "WLM")->currentText(), QString("/mail/Archive"));
    QVERIFY(part<QPushButton>(wizard, "bOK")->isEnabled());
  }

 private:
  OpenWizard makeWizard(QWidget* parent = nullptr) {
    return OpenWizard([this] { return m_found->sources(); }, text::Locale::classic(), parent);
  }

  std::unique_ptr<gui::test::FoundStores> m_found;
};

QTEST_MAIN(OpenWizardTest)
#include "open_wizard_test.moc"
