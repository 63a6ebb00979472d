// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <unistd.h>

#include <QApplication>
#include <QByteArray>

#include "controls/icons.h"
#include "message/message_scheme.h"

namespace lettora::gui {

void prepareProcess() {
  // Chromium refuses to start its sandbox as root; only then is it switched off.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Custom schemes must be known before the engine starts.
  registerMessageScheme();
  // The browser engine shares its OpenGL contexts with the widgets'.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void configureApplication(QApplication& app) {
  app.setOrganizationName("Tarnix");
  app.setApplicationName("Lettora");
  app.setApplicationDisplayName("Tarnix Lettora");
  app.setApplicationVersion(LETTORA_VERSION);
  app.setWindowIcon(applicationIcon());
  // The installed desktop entry's name: Wayland shells find the program's icon through it and
  // group its windows under it.
  app.setDesktopFileName(LETTORA_APP_ID);
}

}  // namespace lettora::gui
