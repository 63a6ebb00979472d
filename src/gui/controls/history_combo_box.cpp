// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/history_combo_box.h"

#include <QLineEdit>

namespace lettora::gui {

// Keeps the list and the text independent: typed text is not added to the list, and replacing the
// list carries the current text across.
HistoryComboBox::HistoryComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
}

QStringList HistoryComboBox::items() const {
  QStringList texts;
  texts.reserve(count());
  for (int i = 0; i < count(); ++i) texts << itemText(i);
  return texts;
}

void HistoryComboBox::setItems(const QStringList& items) {
  const QString text = currentText();
  clear();
  addItems(items);
  setText(text);
}

void HistoryComboBox::setText(const QString& text) {
  if (isEditable()) {
    setEditText(text);
  } else {
    // Without an edit field only a listed text can be selected; another one changes nothing.
    setCurrentText(text);
  }
}

}  // namespace lettora::gui
