// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

#include "stores/store_path.h"
#include "view/list_columns.h"

namespace lettora::gui {

// The images of the window bar and of the children's window icons; the numbers are the
// image indices the main window passes for each kind of child.
enum class WindowImage {
  MessageFromStore = 5,
  MessageFile = 6,
  OutlookExpress = 7,
  EmlFolder = 8,
  Mailbox = 9
};

// Each icon comes from the desktop's icon theme where the theme has a fitting one, else from
// the program's own images.
QIcon listIcon(lettora::view::Icon icon);  // a null icon for Icon::None
QIcon windowImage(WindowImage image);
// The image of the window a path of `kind` opens in.
WindowImage windowImageOf(stores::PathKind kind);
QIcon filterIcon();
QIcon applicationIcon();

}  // namespace lettora::gui
