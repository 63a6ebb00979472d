// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/entry_tree_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "controls/grid_line_delegate.h"
#include "viewer/entry_list_model.h"

namespace lettora::gui {
namespace {

// Shows the rows of an EntryListModel, hides those the core's list marks as not visible, and turns
// typed characters into a search in that list. setEntryModel() has to come first: the column
// widths need the model's sections, and until there is a model with a list, syncHiddenRows() and
// keyboardSearch() do nothing. Typed text gathers in m_typed, and m_sinceTyped decides when it
// starts afresh. Header clicks and Enter leave as signals for the owner to act on.
constexpr int kColumnWidths[] = {75, 25, 25, 25, 200, 200, 175, 125, 75};
constexpr int kSubjectColumn = 5;
constexpr int kRowHeight = 20;
constexpr int kHeaderHeight = 25;

// Rows of 20 pixels with a vertical grid line at the right edge of every cell.
class GridDelegate : public GridLineDelegate {
 public:
  using GridLineDelegate::GridLineDelegate;

  // The width still follows the content; the fixed height is what lets the view use uniform row
  // heights.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
  }
};

}  // namespace

EntryTreeView::EntryTreeView(QWidget* parent) : QTreeView(parent) {
  setObjectName("Tree");
  setRootIsDecorated(false);
  setItemsExpandable(false);
  // Lets the view measure one row and reuse its height, which keeps long lists quick.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setIconSize(QSize(16, 16));
  setItemDelegate(new GridDelegate(this));
  setContextMenuPolicy(Qt::ActionsContextMenu);
  // The focused selection in sky blue, its text black as every cell's.
  QPalette colours = palette();
  colours.setColor(QPalette::Active, QPalette::Highlight, QColor(166, 202, 240));
  colours.setColor(QPalette::Active, QPalette::HighlightedText, Qt::black);
  setPalette(colours);

  QHeaderView* top = header();
  top->setFixedHeight(kHeaderHeight);
  top->setSectionsClickable(true);
  top->setSortIndicatorShown(true);
  top->setStretchLastSection(false);
  top->setMinimumSectionSize(20);
  connect(top, &QHeaderView::sectionClicked, this, &EntryTreeView::headerClicked);
}

void EntryTreeView::setEntryModel(EntryListModel* model) {
  m_model = model;
  setModel(model);
  QHeaderView* top = header();
  // Must follow setModel(), since the header has no sections to resize before it has a model.
  for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column) {
    top->resizeSection(column, kColumnWidths[column]);
  }
  // "Subject" takes whatever width the window has left, never less than its own.
  top->setSectionResizeMode(kSubjectColumn, QHeaderView::Stretch);
}

// Visibility belongs to entries but hiding to rows, so this has to run again after the list is
// filtered or sorted.
void EntryTreeView::syncHiddenRows() {
  if (!m_model || !m_model->list()) return;
  const view::StoreView& list = *m_model->list();
  // Holds back painting, so that a long list is repainted once and not for each row.
  setUpdatesEnabled(false);
  for (int row = 0; row < m_model->rowCount(); ++row) {
    setRowHidden(row, QModelIndex(), !list.isVisible(m_model->entryAt(row)));
  }
  setUpdatesEnabled(true);
}

void EntryTreeView::keyboardSearch(const QString& search) {
  if (!m_model || !m_model->list() || m_model->rowCount() == 0 || search.isEmpty()) return;
  // Keys typed in quick succession build one search text: "a" then "b" looks for "ab", but after a
  // longer pause for "b" alone. The timer is invalid before the first key.
  if (!m_sinceTyped.isValid() || m_sinceTyped.elapsed() > QApplication::keyboardInputInterval()) {
    m_typed.clear();
  }
  m_sinceTyped.start();
  m_typed += search;
  const QModelIndex current = currentIndex();
  const int column = current.isValid() ? current.column() : 0;
  const std::size_t start = current.isValid() ? static_cast<std::size_t>(current.row()) : 0;
  // The search runs in the current column and is given the current row as its start; the hit is a
  // row number, not an entry number.
  const auto hit = m_model->list()->incrementalSearch(m_typed.toStdString(),
                                                      static_cast<view::Column>(column), start);
  if (!hit) return;
  const QModelIndex found = m_model->index(static_cast<int>(*hit), column);
  setCurrentIndex(found);
  scrollTo(found);
}

void EntryTreeView::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      currentIndex().isValid()) {
    // The key is used up here, so the base class does not also act on it.
    emit rowOpened();
    return;
  }
  QTreeView::keyPressEvent(event);
}

}  // namespace lettora::gui
