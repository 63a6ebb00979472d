// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace lettora::gui {

class MainWindow;
class SingleInstance;

// Later starts reach `window`: it comes to the front, and what they hand over opens in it.
void receiveHandOvers(const SingleInstance& instance, MainWindow& window);

// Restores the window if it is minimised, raises and activates it.
void bringToFront(QWidget& window);

// Paths handed over by a later start, one a line: each line naming an existing file is
// classified and opened, in order; folders and everything else are left alone.
void openHandedOver(MainWindow& window, const QString& text);

}  // namespace lettora::gui
