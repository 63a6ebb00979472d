// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

#include <functional>

#include "view/list_columns.h"
#include "view/store_view.h"

namespace lettora::gui {

// The message list of a store window as a table for a QTreeView: one row per entry in the
// list order of the core's StoreView, the nine columns with their cell texts, icons, bold
// unread rows and check boxes. Cell texts are made on demand for the rows that are painted.
class EntryListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit EntryListModel(QObject* parent = nullptr);

  // The list shown; null shows nothing. The list must outlive the model or be replaced first.
  void setList(view::StoreView* list);
  view::StoreView* list() const { return m_list; }
  // The entry of a row.
  std::size_t entryAt(int row) const;

  // While long work reads the list on another thread, check marks cannot change.
  void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
  // Runs `change`, which reorders the core's list (sorting), and moves the rows with it.
  void changeOrder(const std::function<void()>& change);
  // After the core changed check marks (the check commands).
  void checksChanged();
  // The headers in the language shown now.
  void retranslate();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // The user checked or unchecked a row.
  void checkToggled();

 private:
  view::StoreView* m_list = nullptr;
  bool m_readOnly = false;
};

}  // namespace lettora::gui
