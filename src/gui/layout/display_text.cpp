// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/display_text.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace lettora::gui {
namespace {

// Maps the application's screens to plain numbers and rectangles, from which the display text is
// made. A monitor number is an index into Qt's current screen list, so it is looked up afresh on
// each call, and a number outside the list gives a null screen here. The callers turn that null
// into a fallback, an empty rectangle or false.
QScreen* screenOf(int monitor) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  return monitor >= 0 && monitor < screens.size() ? screens[monitor] : nullptr;
}

// The pixels per inch the monitor really has: Qt reports the logical ones of its scaled
// coordinates.
int pixelsPerInch(const QScreen& screen) {
  // A logical 96 at a scale of 1.5 gives 144.
  return qRound(screen.logicalDotsPerInch() * screen.devicePixelRatio());
}

}  // namespace

QString displayText(int monitor) {
  const QScreen* screen = screenOf(monitor);
  if (!screen) screen = QGuiApplication::primaryScreen();
  // Two monitors of 1920x1080 side by side at 96 give "3840x1080x96"; a number without a screen
  // takes the density of the primary one.
  const QRect desktop = desktopRect();
  return QString::asprintf("%dx%dx%d", desktop.width(), desktop.height(),
                           screen ? pixelsPerInch(*screen) : 96);
}

int nearestMonitor(const QWidget& widget) {
  const QWidget* window = widget.window();
  const QRect area = window->frameGeometry();
  const QList<QScreen*> screens = QGuiApplication::screens();
  int best = -1;
  // Starting below zero lets the first screen win even without overlap. On a tie the lower number
  // stays, as only a larger area replaces it.
  qint64 bestOverlap = -1;
  for (int i = 0; i < screens.size(); ++i) {
    const QRect overlap = screens[i]->geometry().intersected(area);
    // The area is computed in 64 bits so that the product cannot overflow an int.
    const qint64 size = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
    if (size > bestOverlap) {
      best = i;
      bestOverlap = size;
    }
  }
  // Off every screen: the one it was last placed on.
  if (bestOverlap == 0 && window->screen()) return static_cast<int>(screens.indexOf(window->screen()));
  // With no screens at all, best is still -1 and primaryMonitor gives 0.
  return best < 0 ? primaryMonitor() : best;
}

int primaryMonitor() {
  return static_cast<int>(
      std::max<qsizetype>(0, QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen())));
}

bool monitorExists(int monitor) {
  return screenOf(monitor) != nullptr;
}

QRect desktopRect() {
  QRect desktop;
  // Uniting with the empty starting rectangle gives the first screen's own.
  for (const QScreen* screen : QGuiApplication::screens()) desktop |= screen->geometry();
  return desktop;
}

QRect workAreaRect() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? primary->availableGeometry() : QRect();
}

QRect monitorRect(int monitor) {
  const QScreen* screen = screenOf(monitor);
  return screen ? screen->geometry() : QRect();
}

}  // namespace lettora::gui
