// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "controls/icons.h"
#include "support/pictures.h"

using lettora::gui::WindowImage;
using lettora::view::Icon;

namespace {

// Checks the program's icons with and without a desktop icon theme. A table of names and factories
// feeds two of the tests, one measuring that each picture is really drawn, the other laying them
// all out on a sheet for people to look at. A third test writes a small theme to disk and checks
// which icons it replaces. Themes are process-wide state in QIcon, so init() resets them before
// each test, and icons are made inside the tests rather than stored.
struct NamedIcon {
  const char* name;
  // A factory, not a finished icon, so the theme lookup happens when the test calls it.
  std::function<QIcon()> make;
};

const std::vector<NamedIcon>& everyIcon() {
  using namespace lettora::gui;
  // Built on the first call and kept, so references and row indexes stay valid between a data
  // function and its test.
  static const std::vector<NamedIcon> icons = {
      {"paper_clip", [] { return listIcon(Icon::PaperClip); }},
      {"priority_high", [] { return listIcon(Icon::PriorityHigh); }},
      {"priority_low", [] { return listIcon(Icon::PriorityLow); }},
      {"flag", [] { return listIcon(Icon::Flag); }},
      {"envelope_open", [] { return listIcon(Icon::OpenEnvelope); }},
      {"envelope_closed", [] { return listIcon(Icon::ClosedEnvelope); }},
      {"message_deleted", [] { return listIcon(Icon::DeletedMessage); }},
      {"filter", [] { return filterIcon(); }},
      {"message_from_store", [] { return windowImage(WindowImage::MessageFromStore); }},
      {"message_file", [] { return windowImage(WindowImage::MessageFile); }},
      {"store_outlook_express", [] { return windowImage(WindowImage::OutlookExpress); }},
      {"store_eml_folder", [] { return windowImage(WindowImage::EmlFolder); }},
      {"store_mailbox", [] { return windowImage(WindowImage::Mailbox); }},
      {"lettora", [] { return applicationIcon(); }},
  };
  return icons;
}

// Share of the pixels of a 16 x 16 rendering that are not transparent.
double coverage(const QIcon& icon) {
  const QImage image = icon.pixmap(16, 16).toImage();
  // A null image has no pixels; returning 0 avoids dividing by zero and fails the caller's limit.
  if (image.isNull()) return 0;
  int opaque = 0;
  // Any alpha above 0 counts in full. Of 256 pixels, 39 give 0.152 and pass the limit of 0.15,
  // while 38 give 0.148 and fail.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 0;
  return double(opaque) / (image.width() * image.height());
}

}  // namespace

class IconsTest : public QObject {
  Q_OBJECT

 private slots:
  // Icon themes are looked up only in folders the test writes.
  void init() {
    QVERIFY(m_themes.isValid());
    QIcon::setThemeSearchPaths({m_themes.path()});
    QIcon::setFallbackThemeName("hicolor");
    // No folder of this name is written, so lookups find nothing. It is set again each time
    // because themeIconComesFirst leaves "desk" chosen.
    QIcon::setThemeName("lettora-test-none");
  }

  void ownImageWithoutATheme_data() {
    QTest::addColumn<int>("index");
    // The table holds the index because data functions run before init(); an icon made here could
    // still see another theme.
    for (int i = 0; i < int(everyIcon().size()); ++i) QTest::newRow(everyIcon()[i].name) << i;
  }
  void ownImageWithoutATheme() {
    QFETCH(int, index);
    const QIcon icon = everyIcon()[index].make();
    // QIcon::name() is filled for icons taken from a theme, so an empty name means the program's
    // own image.
    QVERIFY(icon.name().isEmpty());
    // Drawn, not a blank or broken file.
    QVERIFY2(coverage(icon) > 0.15, everyIcon()[index].name);
  }

  void themeIconComesFirst() {
    QDir themes(m_themes.path());
    // The smallest usable theme: an index naming one folder, and one picture in it.
    QVERIFY(themes.mkpath("desk/16x16/status"));
    QFile index(themes.filePath("desk/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=desk\nDirectories=16x16/status\n\n"
        "[16x16/status]\nSize=16\nType=Fixed\n");
    index.close();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(themes.filePath("desk/16x16/status/mail-attachment.png")));
    // Chosen only after the index is closed and the picture saved, so the lookup meets complete
    // files.
    QIcon::setThemeName("desk");

    QCOMPARE(lettora::gui::listIcon(Icon::PaperClip).name(), QString("mail-attachment"));
    // A meaning the theme has no icon for keeps the program's own.
    QVERIFY(lettora::gui::listIcon(Icon::Flag).name().isEmpty());
    QVERIFY(lettora::gui::listIcon(Icon::None).isNull());
  }

  void pictureOfEveryIcon() {
    QWidget sheet;
    sheet.setAutoFillBackground(true);
    auto* grid = new QGridLayout(&sheet);
    // Beside the 16 and 32 pixel renderings, the 16 pixel one magnified to show its pixels.
    for (int row = 0; row < int(everyIcon().size()); ++row) {
      const QIcon icon = everyIcon()[row].make();
      const QPixmap small = icon.pixmap(16, 16);
      grid->addWidget(new QLabel(everyIcon()[row].name), row, 0);
      // scaled() does not smooth by default, so each pixel becomes a sharp block of 4 x 4.
      const QPixmap shown[] = {small, icon.pixmap(32, 32), small.scaled(64, 64)};
      for (int column = 0; column < 3; ++column) {
        auto* label = new QLabel;
        label->setPixmap(shown[column]);
        // Column 0 holds the name, so the pictures start at 1. The layout hands the labels to the
        // sheet, which deletes them.
        grid->addWidget(label, row, column + 1, Qt::AlignCenter);
      }
    }
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    lettora::gui::test::writePicture(sheet, "icons");
  }

 private:
  QTemporaryDir m_themes;
};

QTEST_MAIN(IconsTest)
#include "icons_test.moc"
