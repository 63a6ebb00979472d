// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTreeView>

namespace lettora::gui {

class EntryListModel;

// The list `Tree` of a store window: whole-row selection (on right click too), vertical grid
// lines, 20-pixel rows under a 25-pixel header with sort glyphs, the column widths of the
// list, and incremental search through the core's comparison. Header clicks are reported,
// not sorted here: the store window sorts through the core.
class EntryTreeView : public QTreeView {
  Q_OBJECT
  // Kept with the column layout.
  Q_PROPERTY(bool VertGridLines READ hasVerticalGridLines CONSTANT)

 public:
  explicit EntryTreeView(QWidget* parent = nullptr);

  void setEntryModel(EntryListModel* model);
  EntryListModel* entryModel() const { return m_model; }
  // Follows the core's hidden rows.
  void syncHiddenRows();

  void keyboardSearch(const QString& search) override;
  bool hasVerticalGridLines() const { return true; }

 signals:
  void headerClicked(int column);
  // Enter on the focused row.
  void rowOpened();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  EntryListModel* m_model = nullptr;
  QString m_typed;
  QElapsedTimer m_sinceTyped;
};

}  // namespace lettora::gui
