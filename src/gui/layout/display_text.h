// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace lettora::gui {

// Monitors are numbered by their place in the application's list of screens.

// "%dx%dx%d": the width and height of the whole desktop (every monitor together) and the
// pixels per inch of `monitor`. Layouts are kept apart per display text, so that a layout
// saved on one screen set-up does not disturb another.
QString displayText(int monitor);
// The monitor showing most of the window of `widget` (its own window, or the window it lies in).
int nearestMonitor(const QWidget& widget);
int primaryMonitor();
bool monitorExists(int monitor);
// The whole desktop, the work area of the primary monitor, and the area of one monitor.
QRect desktopRect();
QRect workAreaRect();
QRect monitorRect(int monitor);

}  // namespace lettora::gui
