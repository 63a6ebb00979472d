// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "view/program_texts.h"

namespace lettora::gui {

// A text of the program's text table, with its one placeholder filled by `value`.
QString tableText(view::TextId id, const QString& value = {});

}  // namespace lettora::gui
