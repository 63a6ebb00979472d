// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program: one main window; the paths on the command line open once it is shown.
#include <QApplication>
#include <QStringList>

#include "app/application.h"
#include "app/main_window.h"
#include "text/locale.h"

int main(int argc, char* argv[]) {
  lettora::gui::prepareProcess();
  QApplication app(argc, argv);
  lettora::gui::configureApplication(app);
  // One locale for every window, read from the environment once.
  const lettora::text::Locale locale = lettora::text::Locale::fromEnvironment();
  lettora::gui::MainWindow window(app.arguments().mid(1), locale);
  window.show();
  return app.exec();
}
