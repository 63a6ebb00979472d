// SPDX-License-Identifier: GPL-3.0-or-later
// In German, no window shows an English text: the main window with its menus, a store window
// with its menus, columns and panels, a message window with its tabs, panels and find dialog,
// the save dialog, the open wizard, the store browser, the About box and the message boxes. The
// same windows are walked in English first; every text of the program's own (not a message's) that
// both walks show is a text left untranslated.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "app/about_box.h"
#include "app/main_window.h"
#include "controls/collapsible_panel.h"
#include "controls/window_bar.h"
#include "discovery/open_wizard.h"
#include "discovery/store_browser.h"
#include "discovery/store_sources.h"
#include "fixtures/demo_store.h"
#include "fixtures/temp_dir.h"
#include "message/find_dialog.h"
#include "message/message_commands.h"
#include "message/message_window.h"
#include "support/main_window_children.h"
#include "support/pictures.h"
#include "support/web_test_main.h"
#include "texts/languages.h"
#include "texts/message_boxes.h"
#include "viewer/entry_list_model.h"
#include "viewer/entry_tree_view.h"
#include "viewer/save_dialog.h"
#include "viewer/viewer_window.h"

using namespace lettora;
using namespace lettora::gui;

namespace {

// Words that German writes as English does, and names.
const QStringList kSameInBothLanguages = {"Filter",  "Filter:",        " HTML ",
                                          "#",       "Format",         "OK",
                                          "Version", "Tarnix Lettora", "Mozilla Thunderbird"};

void addText(QSet<QString>& texts, const QString& text) {
  if (!text.trimmed().isEmpty()) texts.insert(text);
}

void addAction(QSet<QString>& texts, const QAction& action) {
  addText(texts, action.text());
  addText(texts, action.toolTip());
  addText(texts, action.statusTip());
  if (const QMenu* menu = action.menu()) addText(texts, menu->title());
}

// The texts the program's widgets and actions show, leaving out what shows a message or a
// store (the list's cells, the fields, the editors, the captions and hints of the windows) and
// the timing texts of panel 2, which keep their language until they are written again.
QSet<QString> programTexts(const QList<QWidget*>& windows) {
  QSet<QString> texts;
  for (QWidget* window : windows) {
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets << window;
    for (const QWidget* widget : widgets) {
      if (qobject_cast<const QMdiSubWindow*>(widget) ||
          widget->inherits("lettora::gui::WindowButton")) {
        continue;
      }
      // The main window's title carries the active child's caption.
      if (widget->isWindow() && !qobject_cast<const MainWindow*>(widget)) {
        addText(texts, widget->windowTitle());
      }
      if (const auto* label = qobject_cast<const QLabel*>(widget);
          label && label->objectName() != "lHTML" && label->objectName() != "lInfo" &&
          label->objectName() != "sbPanel2") {
        addText(texts, label->text());
      }
      if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        addText(texts, button->text());
      }
      if (const auto* box = qobject_cast<const QGroupBox*>(widget)) addText(texts, box->title());
      if (const auto* panel = qobject_cast<const CollapsiblePanel*>(widget)) {
        addText(texts, panel->caption());
      }
      if (const auto* menu = qobject_cast<const QMenu*>(widget)) addText(texts, menu->title());
      if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) addText(texts, tabs->tabText(i));
      }
      if (const auto* choice = qobject_cast<const QComboBox*>(widget);
          choice && !choice->isEditable()) {
        for (int i = 0; i < choice->count(); ++i) addText(texts, choice->itemText(i));
      }
      if (const auto* header = qobject_cast<const QHeaderView*>(widget);
          header && header->model()) {
        for (int i = 0; i < header->count(); ++i) {
          addText(texts, header->model()->headerData(i, header->orientation()).toString());
        }
      }
      addText(texts, widget->toolTip());
      for (const QAction* action : widget->actions()) addAction(texts, *action);
    }
    for (const QAction* action : window->findChildren<QAction*>()) addAction(texts, *action);
  }
  return texts;
}

// The caption and buttons of the three message boxes.
QSet<QString> messageBoxTexts() {
  QSet<QString> texts;
  const auto record = [&texts] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(window);
      if (!box || !box->isVisible()) continue;
      addText(texts, box->windowTitle());
      for (const QAbstractButton* button : box->buttons()) addText(texts, button->text());
      box->done(QMessageBox::No);
    }
  };
  QTimer::singleShot(0, record);
  showError(nullptr, "x");
  QTimer::singleShot(0, record);
  showInformation(nullptr, "x");
  QTimer::singleShot(0, record);
  showConfirmation(nullptr, "x");
  return texts;
}

}  // namespace

class GermanTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    languages().setFolders({LETTORA_LANGS_DIR});
    QVERIFY(languages().setCode("en"));
  }

  void noWindowStaysEnglish() {
    fixtures::TempDir dir;
    const auto stores = fixtures::writeDemoStore(dir.path());
    MainWindow main({}, text::Locale::classic());
    main.resize(1100, 760);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.openPath(test::qPath(stores[2]));
    main.openPath(test::qPath(stores[1]));
    const QList<ViewerWindow*> viewers = test::childrenOf<ViewerWindow>(main);
    QCOMPARE(viewers.size(), 2);
    for (ViewerWindow* store : viewers) store->waitForWork();
    ViewerWindow* viewer = viewers.last();
    QCoreApplication::processEvents();
    viewer->tree()->setCurrentIndex(viewer->model()->index(3, 0));
    viewer->viewMessage();
    MessageWindow* message = test::childrenOf<MessageWindow>(main).value(0);
    QVERIFY(message);
    SaveDialog save(&main);
    save.setProblem("x");
    SaveDialog saveMailbox(&main, SaveDialog::FileKind::Mailbox);
    OpenWizard wizard([] { return discovery::StoreSources(); }, text::Locale::classic(), &main);
    StoreBrowser browser({}, text::Locale::classic(), &main);
    AboutBox about(&main);

    const QList<QWidget*> windows{&main, &save, &saveMailbox, &wizard, &browser, &about};
    const QSet<QString> english = programTexts(windows) + messageBoxTexts();

    QVERIFY(languages().setCode("de"));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QSet<QString> german = programTexts(windows) + messageBoxTexts();

    // Each language names itself in its own words.
    QStringList alike = kSameInBothLanguages;
    for (const Language& language : languages().available()) alike << language.name;
    alike << "Version " + QCoreApplication::applicationVersion();
    QStringList untranslated;
    for (const QString& text : english) {
      if (german.contains(text) && !alike.contains(text)) untranslated << text;
    }
    untranslated.sort();
    QVERIFY2(untranslated.isEmpty(), qPrintable("English: " + untranslated.join(" | ")));
    QVERIFY(german.contains("Nachrichten"));

    main.mdiArea()->setActiveSubWindow(main.windowBar()->windows()[1]);
    QTest::qWait(200);
    test::writePicture(main, "german-store-window");
    main.mdiArea()->setActiveSubWindow(main.windowBar()->windows().last());
    QTest::qWait(500);
    test::writePicture(main, "german-message-window");
    message->commands()->findDialog()->show();
    test::writePicture(*message->commands()->findDialog(), "german-find-dialog");
    save.show();
    test::writePicture(save, "german-save-dialog");
    wizard.show();
    test::writePicture(wizard, "german-open-wizard");
    about.show();
    test::writePicture(about, "german-about-box");
    QVERIFY(languages().setCode("en"));
  }

 private:
  QTemporaryDir m_settings;
};

LETTORA_WEB_TEST_MAIN(GermanTextsTest)
#include "german_texts_x11_test.moc"
