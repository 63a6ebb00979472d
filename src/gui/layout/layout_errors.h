// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "error.h"

namespace lettora::gui {

// A stored value that cannot be read as what the layout expects, or a layout handler attached
// to a control it cannot handle. Restoring a form ends there; the error box shows the text.
class LayoutManagerError : public Error {
 public:
  using Error::Error;
};

}  // namespace lettora::gui
