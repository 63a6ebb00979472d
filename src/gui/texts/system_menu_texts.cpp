// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/system_menu_texts.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenu>

namespace lettora::gui {
namespace {

// The system menu's items as Qt names them; Qt's own translations hold them.
constexpr const char* kContext = "QMdiSubWindow";
// These serve as lookup keys in Qt's catalog, so the ampersands and spelling must match Qt's
// source texts exactly.
constexpr const char* kItemTexts[] = {"&Restore",  "&Move",        "&Size", "Mi&nimize",
                                      "Ma&ximize", "Stay on &Top", "&Close"};
constexpr const char* kSourceProperty = "systemMenuText";

}  // namespace

// Recognises items by their text in the current language, so it has to run while the menu still
// shows that language. An item reading as the translation of "&Close" is marked with "&Close"
// itself, which stays valid through later changes.
void noteSystemMenuTexts(QMdiSubWindow& window) {
  if (!window.systemMenu()) return;
  for (QAction* item : window.systemMenu()->actions()) {
    for (const char* text : kItemTexts) {
      if (item->text() == QCoreApplication::translate(kContext, text)) {
        item->setProperty(kSourceProperty, QByteArray(text));
      }
    }
  }
}

void retranslateSystemMenu(QMdiSubWindow& window) {
  if (!window.systemMenu()) return;
  for (QAction* item : window.systemMenu()->actions()) {
    // An item that was not marked yields an empty array and keeps its text.
    const QByteArray text = item->property(kSourceProperty).toByteArray();
    if (!text.isEmpty()) item->setText(QCoreApplication::translate(kContext, text.constData()));
  }
}

}  // namespace lettora::gui
