// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include "app/about_box.h"
#include "app/application.h"
#include "app/main_window.h"
#include "fixtures/temp_dir.h"
#include "support/modal_answers.h"
#include "support/pictures.h"

using namespace lettora;

namespace {

// Opens the About box through the main window's action and on its own, and checks the texts it
// shows. The first test reads the labels and the library list inside a ModalAnswers callback,
// closes the box there and compares once the action has returned. The second installs and removes
// a German translator while the box is open. Labels are found by object name through labelText,
// which gives an empty string for a missing label, so the comparison fails instead of a null
// pointer being read.
QString labelText(const QWidget& box, const char* name) {
  const auto* label = box.findChild<QLabel*>(name);
  return label ? label->text() : QString();
}

}  // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // "About" shows the box with the program's version and licence, how it was built and each library
  // with the version it reports.
  void tellsVersionBuildAndLibraries() {
    // QTEST_MAIN creates the application object before the slots run, so qApp is valid here.
    gui::configureApplication(*qApp);
    // The main window keeps its layout here, not in the user's settings.
    const fixtures::TempDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(config.path().string()));
    // Created after setPath, which has no effect on QSettings objects that already exist.
    gui::MainWindow main({}, text::Locale::classic());
    main.show();
    QMap<QString, QString> libraries;
    QString version, licence, build;
    // The callback only copies texts out. A failed QVERIFY in here would leave just the lambda,
    // not the test, so the checks wait until trigger() has returned.
    gui::test::ModalAnswers answers([&](QWidget* dialog) {
      auto* about = qobject_cast<gui::AboutBox*>(dialog);
      if (!about) return;
      version = labelText(*about, "lVersion");
      licence = labelText(*about, "lLicence");
      build = labelText(*about, "lBuild");
      // Column 0 holds the library's name and column 1 its version; a library missing from the
      // list later yields an empty version and fails.
      const auto* list = about->findChild<QTreeWidget*>("Libraries");
      for (int row = 0; row < list->topLevelItemCount(); ++row) {
        libraries.insert(list->topLevelItem(row)->text(0), list->topLevelItem(row)->text(1));
      }
      gui::test::writePicture(*about, "about_box");
      about->accept();
    });
    main.findChild<QAction*>("acAbout")->trigger();

    QCOMPARE(version, QString("Version " LETTORA_VERSION));
    QVERIFY(licence.contains("GNU General Public License, version 3 or later"));
    // For "GCC 13.2.0", \S+ takes the name, \d+\.\d+ takes 13.2 and .* the rest up to the comma.
    QVERIFY2(
        build.contains(QRegularExpression(R"(^Built with \S+ \d+\.\d+.*, on \d{4}-\d\d-\d\d$)")),
        qPrintable(build));
    // qVersion() gives the version of the Qt library loaded at run time, which can differ from the
    // one compiled against.
    QCOMPARE(libraries.value("Qt"), QString(qVersion()));
    for (const char* name : {"Qt WebEngine", "Chromium", "QScintilla", "GNU C Library (iconv)"}) {
      // These versions depend on the system, so only their form is checked: they must start with
      // digits, a dot and digits.
      QVERIFY2(libraries.value(name).contains(QRegularExpression(R"(^\d+\.\d+)")), name);
    }
  }

  // An open box takes up a language chosen while it is shown.
  void followsALanguageSwitch() {
    gui::AboutBox about;
    about.show();
    QTranslator german;
    QVERIFY(german.load("lettora_de", LETTORA_LANGS_DIR));
    QCoreApplication::installTranslator(&german);
    // The switch reaches the windows as a posted event.
    QCoreApplication::sendPostedEvents();
    // The German texts are copied now and compared after switching back, because a failed QCOMPARE
    // leaves the function at once.
    const QString licence = labelText(about, "lLicence");
    const QString title = about.windowTitle();
    const QString close = about.findChild<QPushButton*>()->text();
    gui::test::writePicture(about, "about_box_de");
    QCoreApplication::removeTranslator(&german);
    // Delivers the change back as well; without it the last comparison would still find the German
    // licence text.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(licence, QString("Lizenz: GNU General Public License, Version 3 oder neuer."));
    QCOMPARE(title, QString("Info"));
    QCOMPARE(close, QString("Schließen"));
    QCOMPARE(labelText(about, "lLicence"),
             QString("Licence: GNU General Public License, version 3 or later."));
  }
};

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
