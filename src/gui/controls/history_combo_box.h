// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QStringList>

namespace lettora::gui {

// An editable combo box whose list of earlier entries ("Items") and whose text ("Text") the
// layout storage keeps.
class HistoryComboBox : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(QStringList Items READ items WRITE setItems)
  Q_PROPERTY(QString Text READ currentText WRITE setText)

 public:
  explicit HistoryComboBox(QWidget* parent = nullptr);

  QStringList items() const;
  // Replaces the list; the text stays.
  void setItems(const QStringList& items);
  void setText(const QString& text);
};

}  // namespace lettora::gui
