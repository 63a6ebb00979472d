// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;
class QsciScintilla;

namespace lettora::gui {

// The navy text of the message window's information labels and fields.
void setNavyText(QWidget& widget);

// A read-only UTF-8 editor in "Consolas" of `pixelSize`, without margins.
void setUpReadOnlyEditor(QsciScintilla& editor, int pixelSize);

}  // namespace lettora::gui
