// SPDX-License-Identifier: GPL-3.0-or-later
// The program's languages: the English file against the core's table, switching languages with
// the rule for a language that lacks a text, the language menu, the choice kept in the
// settings, and a program without language files.
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "app/main_window.h"
#include "discovery/store_browser.h"
#include "fixtures/demo_store.h"
#include "fixtures/temp_dir.h"
#include "layout/layout_manager_registry_storage.h"
#include "support/main_window_children.h"
#include "support/message_boxes.h"
#include "texts/language_setting.h"
#include "texts/languages.h"
#include "texts/program_texts.h"
#include "viewer/status_panels.h"
#include "viewer/viewer_window.h"

using namespace lettora;
using namespace lettora::gui;

namespace {

// A language "xx" in `folder` that translates lc_Visible only, as `visible`.
void writePartialLanguage(const QString& folder, const QString& visible) {
  // The .ts source stays beside the result; the compiled lettora_xx.qm is the file that makes "xx"
  // a language of the folder.
  const QString ts = QDir(folder).filePath("partial.ts");
  QFile source(ts);
  QVERIFY(source.open(QIODevice::WriteOnly));
  source.write(QString(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="xx" sourcelanguage="en">
<context><name></name>
<message id="lc_Visible"><source>Visible</source><translation>%1</translation></message>
</context>
</TS>
)").arg(visible).toUtf8());
  source.close();
  // -idbased keys the texts by message id, which is how the program asks for them. execute()
  // returns a negative number when the tool cannot start or crashes, so that fails here too.
  QCOMPARE(QProcess::execute(LETTORA_LRELEASE, {"-silent", "-idbased", ts, "-qm",
                                                QDir(folder).filePath("lettora_xx.qm")}),
           0);
}

// A folder of languages: the program's English and German, and the partial "xx".
void writeLanguages(const QString& folder) {
  for (const char* code : {"en", "de"}) {
    const QString file = QString("lettora_%1.qm").arg(code);
    QVERIFY(QFile::copy(QDir(LETTORA_LANGS_DIR).filePath(file), QDir(folder).filePath(file)));
  }
  writePartialLanguage(folder, "Visible-xx");
}

// Gives the text in the language now set, including words kept from the previous language when
// this one lacks them.
QString tableText(view::TextId id) {
  return programTexts().text(id);
}

QMenu* languageMenu(const MainWindow& main) {
  return main.findChild<QMenu*>("mmLang");
}

// Marks the checked item with a star, so one comparison covers order, names and check mark:
// {"Deutsch", "English*", "xx"}.
QStringList itemTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* item : menu.actions()) texts << item->text() + (item->isChecked() ? "*" : "");
  return texts;
}

}  // namespace

// Works on the process-wide objects behind languages() and programTexts(), which windows read when
// they are built and when the language changes. Tests leave them in any language and with any
// folders, so init() puts them back. The compiled files in m_languages are written once and
// shared; a test that removes or adds files uses a folder of its own.
class LanguagesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Has to come before the first storage is made, so that the tests do not touch the user's own
    // settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    writeLanguages(m_languages.path());
  }
  void init() {
    // Folders first, since setCode looks for its file in them and an earlier test may have left a
    // folder that is deleted by now. English then replaces any words still held from German or
    // "xx".
    languages().setFolders({m_languages.path()});
    QVERIFY(languages().setCode("en"));
    m_storage = std::make_shared<LayoutManagerRegistryStorage>(
        LayoutManagerRegistryStorage::kProgramRootKeyName);
    // The empty name is the program's root section, where LangCode is kept. Without this, a code
    // saved by one test would choose the language of the next test's window.
    m_storage->deleteSection(QString(), false);
  }

  void englishFileHoldsTheCoresTexts() {
    QTranslator english;
    QVERIFY(english.load(QDir(LETTORA_LANGS_DIR).filePath("lettora_en.qm")));
    // Goes through the table and asks the file, so a text missing from the file or worded
    // differently fails. A surplus text in the file goes unnoticed. translate() takes a plain C
    // string, so the identifiers have to end in a null character.
    for (const view::ProgramText& text : view::kProgramTexts) {
      QCOMPARE(english.translate("", text.identifier.data()),
               QString::fromUtf8(text.english.data(), static_cast<qsizetype>(text.english.size())));
    }
  }

  // Goes from English to German to "xx" and back. "xx" translates Visible alone, so Total must
  // stay the German word and not fall back to English.
  void missingTextKeepsThePreviousLanguagesWord() {
    fixtures::TempDir dir;
    const auto stores = fixtures::writeDemoStore(dir.path());
    MainWindow main({}, text::Locale::classic());
    main.show();
    main.openPath(test::qPath(stores[1]));
    ViewerWindow* viewer = test::childrenOf<ViewerWindow>(main).value(0);
    QVERIFY(viewer);
    // The count in the panel is final only when the store has been read.
    viewer->waitForWork();
    QCOMPARE(viewer->statusPanels()->panelText(0), QString("Total: 5"));

    QVERIFY(languages().setCode("de"));
    const QString germanTotal = tableText(view::TextId::Total);
    QVERIFY(germanTotal != "Total");
    // Open windows take on the new language through posted events. The test does not return to the
    // event loop, so they are delivered here; the tables themselves change at once.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(viewer->statusPanels()->panelText(0), germanTotal + ": 5");

    QVERIFY(languages().setCode("xx"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(tableText(view::TextId::Visible), QString("Visible-xx"));
    QCOMPARE(tableText(view::TextId::Total), germanTotal);
    QCOMPARE(viewer->statusPanels()->panelText(0), germanTotal + ": 5");

    // Codes are accepted in capitals too. English has the text for Total, so nothing German is
    // left.
    QVERIFY(languages().setCode("EN"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(viewer->statusPanels()->panelText(0), QString("Total: 5"));
  }

  void defaultTextTurnsEscapesIntoControls() {
    // The raw string holds a backslash and a letter, not a control character. An unknown
    // identifier yields the default, with \n turned into carriage return and line feed and \t into
    // a tab.
    QCOMPARE(langText("lc_NoSuchText", R"(one\ntwo\tthree)"), QString("one\r\ntwo\tthree"));
    // A known identifier wins over the default given with it.
    QCOMPARE(langText("lc_Total", R"(one\ntwo)"), QString("Total"));
  }

  void coreMessagesAreRetoldInTheLanguageShown_data() {
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("one value") << "File /tmp/a b.dbx does not exist."
                               << "Die Datei /tmp/a b.dbx existiert nicht.";
    QTest::newRow("no value") << "File is not in supported format."
                              << "Die Datei hat kein unterstütztes Format.";
    // Three values are picked out of the English sentence, 3, 2 and /out, and set into the German
    // one in the same order.
    QTest::newRow("values in order") << "3 attachments from 2 messages saved to /out"
                                     << "3 Anlagen aus 2 Nachrichten gespeichert in /out";
    // "many" stands where the table's text has a number, so the sentence does not match and comes
    // back unchanged.
    QTest::newRow("a number that is none") << "many failed" << "many failed";
    QTest::newRow("no text of the table") << "Disk full." << "Disk full.";
  }
  void coreMessagesAreRetoldInTheLanguageShown() {
    QFETCH(QString, english);
    QFETCH(QString, german);
    // With English shown, retelling gives back the input, whether it is a text of the table or
    // not.
    QCOMPARE(programTexts().retell(english), english);
    QVERIFY(languages().setCode("de"));
    QCOMPARE(programTexts().retell(english), german);
  }

  void notesOfTheDiscoveryAreGerman() {
    QVERIFY(languages().setCode("de"));
    discovery::StoreTree tree;
    // The first note is a text of the table and is retold; the second is a bare path and passes
    // through.
    tree.information = {"Folder /mnt/old does not exist.", "Mail\\Inbox.dbx"};
    StoreBrowser browser(tree, text::Locale::classic());
    QCOMPARE(browser.findChild<QLabel*>("Information")->text(),
             QString("Der Ordner /mnt/old existiert nicht.\nMail\\Inbox.dbx"));
  }

  void errorBoxOfAMissingPathIsGerman() {
    QVERIFY(languages().setCode("de"));
    MainWindow main({}, text::Locale::classic());
    main.show();
    // Must exist before openPath, because the box comes up and is answered inside that call.
    test::MessageBoxAnswers boxes;
    main.openPath("/nonexistent/Inbox.dbx");
    QCOMPARE(boxes.texts(), QStringList{"Die Datei /nonexistent/Inbox.dbx existiert nicht."});
  }

  void startsInTheLocalesLanguageElseEnglish_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::newRow("German") << "de_DE" << "de";
    // A country without a file of its own uses the file of its language: de_AT leads to "de".
    QTest::newRow("Austrian German") << "de_AT" << "de";
    QTest::newRow("French, no file") << "fr_FR" << "en";
  }
  void startsInTheLocalesLanguageElseEnglish() {
    QFETCH(QString, locale);
    QFETCH(QString, code);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QString chosen = languages().startCode();
    // The default locale is put back before the comparison, since a failing QCOMPARE leaves the
    // function at once and later tests would run in the wrong locale.
    QLocale::setDefault(before);
    QCOMPARE(chosen, code);
  }

  void firstFolderWinsForACode() {
    QTemporaryDir other;
    writePartialLanguage(other.path(), "Visible-other");
    languages().setFolders({other.path(), m_languages.path()});
    // Both folders have an "xx", but it counts once: en, de and xx make 3.
    QCOMPARE(languages().available().size(), 3);
    QVERIFY(languages().setCode("xx"));
    QCOMPARE(tableText(view::TextId::Visible), QString("Visible-other"));
  }

  void unknownLanguageChangesNothing() {
    QVERIFY(!languages().setCode("fr"));
    QCOMPARE(languages().code(), QString("en"));
  }

  void menuListsTheLanguagesAndSwitches() {
    MainWindow main({}, text::Locale::classic());
    QMenu* menu = languageMenu(main);
    QVERIFY(menu->menuAction()->isVisible());
    // "xx" is listed by its code, the others by the languages' own names.
    QCOMPARE(itemTexts(*menu), (QStringList{"Deutsch", "English*", "xx"}));

    menu->actions()[0]->trigger();
    // The code changes as soon as the item is triggered; the menu's title follows with the posted
    // events.
    QCOMPARE(languages().code(), QString("de"));
    QCOMPARE(itemTexts(*menu), (QStringList{"Deutsch*", "English", "xx"}));
    QCoreApplication::sendPostedEvents();
    QVERIFY(menu->title() != "Language");
    // The checked item does nothing.
    menu->actions()[0]->trigger();
    QCOMPARE(itemTexts(*menu), (QStringList{"Deutsch*", "English", "xx"}));
  }

  void aLanguageGoneSinceStartIsReported() {
    QTemporaryDir folder;
    writeLanguages(folder.path());
    languages().setFolders({folder.path()});
    MainWindow main({}, text::Locale::classic());
    // Removed after the window is built, so the menu still offers a language whose file is gone.
    QVERIFY(QFile::remove(QDir(folder.path()).filePath("lettora_de.qm")));
    test::MessageBoxAnswers boxes;
    languageMenu(main)->actions()[0]->trigger();
    QCOMPARE(boxes.texts(), QStringList{"The language \"Deutsch\" cannot be loaded."});
    QCOMPARE(languages().code(), QString("en"));
    // After the failed switch the check mark is on English again, in step with the code.
    QCOMPARE(itemTexts(*languageMenu(main)), (QStringList{"Deutsch", "English*", "xx"}));
  }

  void savingTheLayoutKeepsTheCodeAndDropsTheOldValue() {
    m_storage->writeInteger(QString(), "LangId", 1031);
    {
      // The window saves while it is destroyed, so the block has to end before the storage is
      // read.
      MainWindow main({}, text::Locale::classic());
      main.show();
      // Without persistent settings the main window saves nothing, the language included.
      main.findChild<QAction*>("acPersistent")->setChecked(true);
      languageMenu(main)->actions()[0]->trigger();
    }
    QCOMPARE(m_storage->readString(QString(), "LangCode", QString()), QString("de"));
    QVERIFY(!m_storage->valueExists(QString(), "LangId"));

    // Back to English first, so that the German found below can only come from the new window
    // reading LangCode.
    QVERIFY(languages().setCode("en"));
    MainWindow next({}, text::Locale::classic());
    QCOMPARE(languages().code(), QString("de"));
  }

  void withoutLanguageFilesEverythingStaysEnglish() {
    QTemporaryDir empty;
    // A separate object, so the shared languages stay untouched until the second half of the test.
    Languages none({empty.path()});
    QVERIFY(none.available().isEmpty());
    QVERIFY(!none.setCode("de"));
    QVERIFY(none.startCode().isEmpty());

    languages().setFolders({empty.path()});
    MainWindow main({}, text::Locale::classic());
    // With nothing to choose from the menu is hidden, and the other menus show the English texts
    // built into the program.
    QVERIFY(!languageMenu(main)->menuAction()->isVisible());
    QCOMPARE(main.menuBar()->actions().first()->text(), QString("File"));
  }

 private:
  QTemporaryDir m_settings;
  std::shared_ptr<LayoutManagerRegistryStorage> m_storage;
  QTemporaryDir m_languages;
};

QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"
