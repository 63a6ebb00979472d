// SPDX-License-Identifier: GPL-3.0-or-later
// The layout storage over the user's settings file: value types and their rules, missing
// values, and deleting sections.
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "layout/layout_errors.h"
#include "layout/layout_manager_registry_storage.h"

using lettora::gui::LayoutManagerError;
using lettora::gui::LayoutManagerRegistryStorage;

// Writes values through one storage object and reads them back through another, or through plain
// QSettings, so that what is checked is what reached the settings file. Every test function starts
// with an empty folder of its own, set up by init, so no value carries over. A section written as
// "Form\\Item" in the storage is the group "Form/Item" in QSettings.
constexpr const char* kProgramRoot = LayoutManagerRegistryStorage::kProgramRootKeyName;

class LayoutStorageTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_config;

  // The settings file as another program would read it.
  static QSettings file() {
    // QSettings can be neither copied nor moved; the object is built directly in the caller. As a
    // temporary it ends with the statement that uses it, which also writes out what was set.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tarnix", "Lettora-2.x");
  }

 private slots:
  void init() {
    // Runs before every test function and data row. The new folder must be in place before a
    // QSettings object is made, since setPath leaves existing ones alone.
    m_config = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config->path());
  }

  void integersKeepTheirThirtyTwoBitRule_data() {
    QTest::addColumn<qint64>("written");
    QTest::addColumn<qint64>("read");
    QTest::newRow("zero") << qint64(0) << qint64(0);
    QTest::newRow("largest dword") << qint64(0xFFFFFFFFLL) << qint64(0xFFFFFFFFLL);
    // A negative number keeps only its low 32 bits: -1 comes back as 4294967295.
    QTest::newRow("minus one as its low 32 bits") << qint64(-1) << qint64(0xFFFFFFFFLL);
    // -0x100000002 is 0xFFFFFFFEFFFFFFFE in 64 bits, and its low half is 0xFFFFFFFE. The wide
    // positive value in the next row is not cut.
    QTest::newRow("negative wide value as its low 32 bits")
        << qint64(-0x100000002LL) << qint64(0xFFFFFFFELL);
    QTest::newRow("positive wide value whole") << qint64(0x100000005LL) << qint64(0x100000005LL);
  }
  void integersKeepTheirThirtyTwoBitRule() {
    QFETCH(qint64, written);
    QFETCH(qint64, read);
    {
      LayoutManagerRegistryStorage storage(kProgramRoot);
      storage.writeInteger("Form\\Item", "Value", written);
    }
    LayoutManagerRegistryStorage storage(kProgramRoot);
    // The default 7 is no row's expected value, so a missing entry cannot pass.
    QCOMPARE(qint64(storage.readInteger("Form\\Item", "Value", 7)), read);
    QCOMPARE(file().value("Form/Item/Value").toLongLong(), read);
  }

  void valuesOfEachKindComeBackAndMissingOnesGiveTheDefault() {
    // The half second checks that fractions survive. 2003-04-05 is day 37716, and 6:07:08.5 is
    // 22028.5 seconds of 86400, so the stored number is about 37716.255.
    const QDateTime when(QDate(2003, 4, 5), QTime(6, 7, 8, 500));
    {
      LayoutManagerRegistryStorage storage(kProgramRoot);
      // QSettings takes an unquoted comma in its text format for a list separator, so this value
      // shows that a position comes back as one string.
      storage.writeString("Form", "Pos", "12,-34");
      storage.writeFloat("Form", "Ratio", 0.1);
      storage.writeDatetime("Form", "When", when);
      storage.writeBoolean("Form", "Shown", true);
      storage.writeBoolean("Form", "Hidden", false);
    }
    // The program's settings file, as its manual names it.
    QVERIFY(QFileInfo::exists(m_config->filePath("Tarnix/Lettora-2.x.conf")));
    LayoutManagerRegistryStorage storage(kProgramRoot);
    QCOMPARE(storage.readString("Form", "Pos", {}), QString("12,-34"));
    QCOMPARE(storage.readFloat("Form", "Ratio", 0), 0.1);
    QCOMPARE(storage.readDatetime("Form", "When", {}), when);
    QCOMPARE(storage.readBoolean("Form", "Shown", false), true);
    QCOMPARE(storage.readBoolean("Form", "Hidden", true), false);
    // A date-time is kept as the days since 1899-12-30.
    QCOMPARE(storage.readFloat("Form", "When", 0), 37716.0 + (6 * 3600 + 7 * 60 + 8.5) / 86400);

    QCOMPARE(storage.readString("Form", "Missing", "d"), QString("d"));
    QCOMPARE(storage.readInteger("Form", "Missing", -5), std::int64_t(-5));
    QCOMPARE(storage.readBoolean("Other", "Missing", true), true);
    // The reads above must not have created the value or the section they asked for.
    QVERIFY(!storage.valueExists("Form", "Missing"));
    QVERIFY(!storage.sectionExists("Other"));
  }

  void aNumberThatIsNoneNamesTheValue() {
    // Written past the storage, since its own integer writer could not leave text here.
    file().setValue("Form/Width", "wide");
    LayoutManagerRegistryStorage storage(kProgramRoot);
    try {
      storage.readInteger("Form", "Width", 0);
      QFAIL("no error");
    } catch (const LayoutManagerError& error) {
      QCOMPARE(QString(error.what()), QString("Invalid data type for 'Width'"));
    }
    QVERIFY_THROWS_EXCEPTION(LayoutManagerError, storage.readBoolean("Form", "Width", false));
    // The failed reads leave the value as it was, still readable as text.
    QCOMPARE(storage.readString("Form", "Width", {}), QString("wide"));
  }

  void sectionsAreDeletedAloneOrWithEveryDisplayOfTheirForm() {
    LayoutManagerRegistryStorage storage(kProgramRoot);
    for (const QString section : {"Form", "Form\\Tree", "Form#800x600x96", "Form#800x600x96\\Tree",
                                  "Formal", "Other"}) {
      storage.writeInteger(section, "Width", 1);
    }
    storage.writeInteger("Form", "Height", 2);

    // Only the section's own value names are listed, not the section "Tree" below it.
    QCOMPARE(storage.readSection("Form"), QStringList({"Height", "Width"}));
    storage.deleteSectionValues("Form");
    QVERIFY(storage.readSection("Form").isEmpty());
    QVERIFY(storage.valueExists("Form\\Tree", "Width"));

    // With false, one section goes together with those below it, and "Form", whose name is
    // shorter, stays.
    storage.deleteSection("Form#800x600x96", false);
    QVERIFY(!storage.sectionExists("Form#800x600x96\\Tree"));
    QVERIFY(storage.sectionExists("Form"));

    // A section exists only as long as it holds something: without its last value it is gone.
    storage.deleteValue("Other", "Width");
    QVERIFY(!storage.sectionExists("Other"));
    storage.writeInteger("Other", "Width", 1);
    storage.writeInteger("Form#1x1x1", "Width", 1);
    // With true the name works as a beginning: "Form#1x1x1" goes, and so does "Formal", while
    // "Other" stays.
    storage.deleteSection("Form", true);
    QVERIFY(!storage.sectionExists("Form"));
    QVERIFY(!storage.sectionExists("Form#1x1x1"));
    QVERIFY(!storage.sectionExists("Formal"));
    QVERIFY(storage.sectionExists("Other"));
  }
};

// A core application without a GUI is enough here, so the test needs no display.
QTEST_GUILESS_MAIN(LayoutStorageTest)
#include "layout_storage_test.moc"
