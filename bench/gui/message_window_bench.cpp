// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a small mail and a 20 MB mail (a large HTML body and many attachments) from a store
// window of the real program and prints, in one run, the time from the double click to the
// painted message window and, with its HTML page brought to front, to that page being loaded,
// next to `lettora-cli show` of the same messages.
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTabWidget>
#include <QWebEngineView>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/application.h"
#include "gui/cli_run.h"
#include "app/main_window.h"
#include "controls/window_bar.h"
#include "fixtures/mbox_writer.h"
#include "fixtures/temp_dir.h"
#include "message/html_view.h"
#include "message/message_window.h"
#include "viewer/entry_list_model.h"
#include "viewer/entry_tree_view.h"
#include "viewer/viewer_window.h"

namespace {

using lettora::Bytes;

Bytes smallMail() {
  return "From: Ann <ann@example.com>\nTo: bob@example.org\nSubject: Lunch\n"
         "Date: Mon, 4 Jan 2021 08:15:00 +0000\n\nShall we meet at noon?\n";
}

// A large HTML body and many base64 attachments, about 20 MB in all.
Bytes largeMail() {
  Bytes mail = "From: Ann <ann@example.com>\nTo: bob@example.org\nSubject: Report\n"
               "Date: Mon, 4 Jan 2021 08:15:00 +0000\nMIME-Version: 1.0\n"
               "Content-Type: multipart/mixed; boundary=\"b1\"\n\n--b1\n"
               "Content-Type: text/html; charset=utf-8\n\n<html><body>\n";
  for (int i = 0; i < 40000; ++i) {
    mail += "<p>Row " + std::to_string(i) + ": <b>figures</b> and <i>notes</i> of the quarter.</p>\n";
  }
  mail += "</body></html>\n";
  const std::string line(76, 'A');
  for (int a = 0; a < 60; ++a) {
    mail += "--b1\nContent-Type: application/octet-stream; name=\"part" + std::to_string(a) +
            ".bin\"\nContent-Transfer-Encoding: base64\n\n";
    for (int l = 0; l < 3800; ++l) mail += line + "\n";
  }
  mail += "--b1--\n";
  return mail;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LETTORA-CLI\n", argv[0]);
    return 2;
  }
  lettora::fixtures::TempDir dir;
  const Bytes large = largeMail();
  const std::filesystem::path mailbox =
      dir.write("Bench", lettora::fixtures::writeMbox({lettora::fixtures::classicMessage(smallMail()),
                                                       lettora::fixtures::classicMessage(large)})
                             .bytes);

  lettora::gui::prepareProcess();
  QApplication app(argc, argv);
  lettora::gui::configureApplication(app);
  const lettora::text::Locale locale = lettora::text::Locale::fromEnvironment();
  lettora::gui::MainWindow window({}, locale);
  window.show();
  window.openPath(QString::fromStdString(mailbox.string()));
  auto* viewer =
      qobject_cast<lettora::gui::ViewerWindow*>(window.windowBar()->windows().last()->widget());
  viewer->waitForWork();

  std::printf("%-26s %10s %12s %12s %10s %8s\n", "message", "size", "painted", "HTML loaded",
              "cli show", "ratio");
  const char* names[] = {"small mail", "20 MB mail"};
  for (int number = 1; number <= 2; ++number) {
    int row = 0;
    while (viewer->core().list().entry(viewer->model()->entryAt(row)).node.index + 1 != number) ++row;
    viewer->tree()->setCurrentIndex(viewer->model()->index(row, 5));
    QElapsedTimer clock;
    clock.start();
    viewer->viewMessage();
    auto* message =
        qobject_cast<lettora::gui::MessageWindow*>(window.windowBar()->windows().last()->widget());
    QSignalSpy loaded(message->htmlView()->browser(), &QWebEngineView::loadFinished);
    message->repaint();
    app.processEvents();
    const double painted = clock.nsecsElapsed() / 1e9;
    // The HTML page is made when it comes to front, as a click on its tab brings it.
    message->findChild<QTabWidget*>("pcBody")->setCurrentIndex(1);
    loaded.wait(30000);
    const double htmlLoaded = clock.nsecsElapsed() / 1e9;
    const double cli =
        lettora::bench::runCli(argv[1], {"show", mailbox.string(), std::to_string(number)}).seconds;
    const auto size = viewer->core().list().entry(viewer->model()->entryAt(row)).node.header.size;
    std::printf("%-26s %9.1fK %11.3fs %11.3fs %9.3fs %7.2fx  (goal <= 1.5x plus the browser's start)\n",
                names[number - 1], size / 1024.0, painted, htmlLoaded, cli, painted / cli);
    message->parentWidget()->close();
    app.processEvents();
  }
  return 0;
}
