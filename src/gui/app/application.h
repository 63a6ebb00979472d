// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace lettora::gui {

// What must be set before the QApplication exists: the browser engine's process settings.
void prepareProcess();
// Names, version and icon of the application.
void configureApplication(QApplication& app);

}  // namespace lettora::gui
