// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMdiSubWindow;

namespace lettora::gui {

// Qt texts a child window's system menu once, when it is made; these two re-text it at a
// change of language. The first notes which English text each item shows, while the texts
// are still those of the language they were made in.
void noteSystemMenuTexts(QMdiSubWindow& window);
void retranslateSystemMenu(QMdiSubWindow& window);

}  // namespace lettora::gui
