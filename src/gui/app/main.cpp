// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program: one main window; the paths on the command line open once it is shown,
// and without paths the open wizard asks for one.
#include <QApplication>
#include <QStringList>

#include "app/application.h"
#include "app/hand_over.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "text/locale.h"

int main(int argc, char* argv[]) {
  lettora::gui::prepareProcess();
  QApplication app(argc, argv);
  lettora::gui::configureApplication(app);
  // One instance per user: a later start hands its paths to the running one and ends.
  const QStringList paths = app.arguments().mid(1);
  lettora::gui::SingleInstance instance;
  if (instance.checkSingleInstance(paths)) return 0;
  // One locale for every window, read from the environment once.
  const lettora::text::Locale locale = lettora::text::Locale::fromEnvironment();
  lettora::gui::MainWindow window(paths, locale);
  lettora::gui::receiveHandOvers(instance, window);
  if (paths.isEmpty()) window.openWizardOnceShown();
  window.show();
  return app.exec();
}
