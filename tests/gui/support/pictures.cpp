// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace lettora::gui::test {

void writePicture(QWidget& widget, const QString& name) {
  QDir().mkpath(LETTORA_GUI_PICTURES);
  const QString file = QString(LETTORA_GUI_PICTURES) + "/" + name + ".png";
  // Pending layout changes (a panel just shown or hidden) take effect before the picture.
  QCoreApplication::processEvents();
  QVERIFY2(widget.grab().save(file), qPrintable("cannot write " + file));
}

}  // namespace lettora::gui::test
