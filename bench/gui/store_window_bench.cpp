// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a mailbox in a store window of the real program and prints, in one run: the time until
// every row is listed next to `lettora-cli list` of the same file, the longest time the UI
// thread went without processing events while the worker listed, the peak memory next to the
// CLI's, and the time to sort all rows by each column.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTimer>

#include <cstdio>
#include <string>

#include "app/application.h"
#include "gui/cli_run.h"
#include "app/main_window.h"
#include "controls/window_bar.h"
#include "viewer/entry_list_model.h"
#include "viewer/entry_tree_view.h"
#include "viewer/viewer_window.h"

namespace {

long ownPeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LETTORA-CLI MAILBOX\n", argv[0]);
    return 2;
  }
  const char* cli = argv[1];
  const char* mailbox = argv[2];
  const lettora::bench::CliRun cliList = lettora::bench::runCli(cli, {"list", mailbox});

  lettora::gui::prepareProcess();
  QApplication app(argc, argv);
  lettora::gui::configureApplication(app);
  const long peakBeforeKb = ownPeakKb();
  const lettora::text::Locale locale = lettora::text::Locale::fromEnvironment();
  lettora::gui::MainWindow window({}, locale);
  window.show();

  // A timer that fires as often as the event loop lets it measures the UI thread's gaps.
  QElapsedTimer sinceTick;
  qint64 longestGapMs = 0;
  QTimer ticker;
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    if (sinceTick.isValid()) longestGapMs = std::max(longestGapMs, sinceTick.elapsed());
    sinceTick.restart();
  });

  QElapsedTimer listing;
  listing.start();
  window.openPath(QString::fromLocal8Bit(mailbox));
  auto* viewer =
      qobject_cast<lettora::gui::ViewerWindow*>(window.windowBar()->windows().last()->widget());
  ticker.start();
  while (viewer->isBusy()) app.processEvents(QEventLoop::AllEvents, 5);
  ticker.stop();
  app.processEvents();
  const double listedSeconds = listing.nsecsElapsed() / 1e9;
  const long peakKb = ownPeakKb();

  std::printf("rows listed: %d\n", viewer->model()->rowCount());
  std::printf("%-38s %10s %10s %8s\n", "", "lettora", "cli list", "ratio");
  std::printf("%-38s %9.2fs %9.2fs %7.2fx  (goal <= 1.3x)\n", "time until every row is listed",
              listedSeconds, cliList.seconds, listedSeconds / cliList.seconds);
  std::printf("%-38s %8.1fMB %8.1fMB %7.2fx  (goal <= 1.2x; program without a store: %.1f MB)\n",
              "peak memory", peakKb / 1024.0, cliList.peakKb / 1024.0,
              static_cast<double>(peakKb) / cliList.peakKb, peakBeforeKb / 1024.0);
  std::printf("%-38s %8lldms  (goal < 50 ms)\n", "longest UI gap while listing",
              static_cast<long long>(longestGapMs));
  QHeaderView* header = viewer->tree()->header();
  for (int column = 0; column < header->count(); ++column) {
    QElapsedTimer sorting;
    sorting.start();
    emit header->sectionClicked(column);
    app.processEvents();
    std::printf("sort by column %d (%s): %.1f ms\n", column,
                qPrintable(viewer->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                               .toString()),
                sorting.nsecsElapsed() / 1e6);
  }
  return 0;
}
