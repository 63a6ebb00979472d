// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/program_text.h"

namespace lettora::gui {

// Converts the value to UTF-8 for the formatter and the filled text back to QString.
QString tableText(view::TextId id, const QString& value) {
  const std::string utf8 = value.toStdString();
  return QString::fromStdString(view::formatText(view::programText(id), {utf8}));
}

}  // namespace lettora::gui
