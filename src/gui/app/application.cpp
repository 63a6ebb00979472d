// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <unistd.h>

#include <QApplication>
#include <QByteArray>

#include "controls/icons.h"

namespace lettora::gui {

void prepareProcess() {
  // Chromium refuses to start its sandbox as root; only then is it switched off.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void configureApplication(QApplication& app) {
  app.setOrganizationName("Tarnix");
  app.setApplicationName("Lettora");
  app.setApplicationDisplayName("Tarnix Lettora");
  app.setApplicationVersion(LETTORA_VERSION);
  app.setWindowIcon(applicationIcon());
}

}  // namespace lettora::gui
