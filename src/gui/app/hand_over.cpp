// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/hand_over.h"

#include <QFileInfo>
#include <QString>

#include <string>

#include "app/main_window.h"
#include "app/single_instance.h"
#include "platform/ipc_message.h"

namespace lettora::gui {

// Connects the two signals of a later start to the running program's window, one to bring it
// forward and one to open the paths in the text, with the window as context so that the
// connections end before the captured reference could outlive it.
void receiveHandOvers(const SingleInstance& instance, MainWindow& window) {
  QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                   [&window] { bringToFront(window); });
  QObject::connect(&instance, &SingleInstance::paramsHandedOver, &window,
                   [&window](const QString& text) { openHandedOver(window, text); });
}

void bringToFront(QWidget& window) {
  // Clears only the minimised bit, so a window that was maximised comes back maximised.
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

void openHandedOver(MainWindow& window, const QString& text) {
  for (const std::string& line : platform::ipcParamsLines(text.toStdString())) {
    const QString path = QString::fromStdString(line);
    if (QFileInfo(path).isFile()) window.openPath(path);
  }
}

}  // namespace lettora::gui
