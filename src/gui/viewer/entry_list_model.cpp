// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/entry_list_model.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QToolTip>

#include "controls/icons.h"

namespace lettora::gui {
namespace {

using view::Column;

// Columns 4 and 5 have backgrounds of their own: the tooltip colour and cream.
QVariant columnBackground(Column column) {
  if (column == Column::From) return QBrush(QToolTip::palette().color(QPalette::ToolTipBase));
  if (column == Column::Subject) return QBrush(QColor(255, 251, 240));
  return {};
}

// The texts are only marked for translation here; headerData() passes them through tr() at each
// request, so they follow the current language. Columns shown by an icon get an empty text.
const char* columnHeader(Column column) {
  switch (column) {
    case Column::Number:
      return "#";
    case Column::From:
      return QT_TRANSLATE_NOOP("lettora::gui::EntryListModel", "From");
    case Column::Subject:
      return QT_TRANSLATE_NOOP("lettora::gui::EntryListModel", "Subject");
    case Column::To:
      return QT_TRANSLATE_NOOP("lettora::gui::EntryListModel", "To");
    case Column::Received:
      return QT_TRANSLATE_NOOP("lettora::gui::EntryListModel", "Received");
    case Column::Size:
      return QT_TRANSLATE_NOOP("lettora::gui::EntryListModel", "Size [B]");
    default:
      return "";
  }
}

// The header images of the icon columns.
view::Icon headerIcon(Column column) {
  switch (column) {
    case Column::Priority:
      return view::Icon::PriorityHigh;
    case Column::Attachments:
      return view::Icon::PaperClip;
    case Column::Flag:
      return view::Icon::Flag;
    default:
      return view::Icon::None;
  }
}

// Asked for cells and headers alike, so that a heading stands over its numbers.
bool isRightAligned(Column column) {
  return column == Column::Number || column == Column::Size;
}

}  // namespace

EntryListModel::EntryListModel(QObject* parent) : QAbstractTableModel(parent) {}

// The reset makes attached views drop their selection, current row and persistent indexes. A list
// that is sorted before this call is therefore shown in its order at once.
void EntryListModel::setList(view::StoreView* list) {
  beginResetModel();
  m_list = list;
  endResetModel();
}

// Rows are positions in the list's order, while entry numbers stay the same when it is sorted:
// with the order {2, 0, 1}, row 0 is entry 2. Needs a list and a row inside it, as neither is
// checked here.
std::size_t EntryListModel::entryAt(int row) const {
  return m_list->order()[static_cast<std::size_t>(row)];
}

// Persistent indexes are held by row, so they are translated from row to entry before the change
// and from entry to new row after it. `change` may reorder entries but must not add or remove any,
// since no row insertion or removal is announced.
void EntryListModel::changeOrder(const std::function<void()>& change) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  // Collected before change() runs, because entryAt() answers from the new order afterwards.
  std::vector<std::size_t> entries;
  entries.reserve(static_cast<std::size_t>(before.size()));
  for (const QModelIndex& index : before) entries.push_back(entryAt(index.row()));
  change();
  // The selection and the focused row follow their entries to their new rows.
  std::vector<int> rowOfEntry(m_list->entryCount());
  // Inverts the order, so that each lookup below is direct instead of a search: the order {2, 0,
  // 1} gives rowOfEntry {1, 2, 0}, and an index that was on entry 2 moves to row 0.
  const auto& order = m_list->order();
  for (std::size_t row = 0; row < order.size(); ++row) rowOfEntry[order[row]] = static_cast<int>(row);
  QModelIndexList after;
  after.reserve(before.size());
  for (qsizetype i = 0; i < before.size(); ++i) {
    after.push_back(index(rowOfEntry[entries[static_cast<std::size_t>(i)]], before[i].column()));
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void EntryListModel::checksChanged() {
  // With no rows the last index would be row -1, which is not a valid range to announce.
  if (rowCount() == 0) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

// Counts hidden entries too; the tree view hides their rows itself. A valid parent has no rows,
// which keeps the table flat.
int EntryListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || m_list == nullptr) return 0;
  return static_cast<int>(m_list->entryCount());
}

int EntryListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : view::kColumnCount;
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || m_list == nullptr) return {};
  // All roles below work on the entry, not on the row, so they stay right after sorting.
  const std::size_t entry = entryAt(index.row());
  const view::ListEntry listEntry = m_list->entry(entry);
  const auto column = static_cast<Column>(index.column());
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(view::treeGetText(listEntry, column, m_list->locale()));
    case Qt::DecorationRole: {
      const view::Icon icon = view::treeGetImageIndex(listEntry, column);
      return icon == view::Icon::None ? QVariant() : QVariant(listIcon(icon));
    }
    case Qt::CheckStateRole:
      // An empty value, unlike Unchecked, keeps the view from drawing a check box in the other
      // columns.
      if (column != Column::Number) return {};
      return m_list->isChecked(entry) ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
      // Read messages get no font of their own and so keep the view's.
      if (!view::isUnread(listEntry)) return {};
      {
        QFont font = QGuiApplication::font();
        font.setBold(true);
        return font;
      }
    case Qt::ForegroundRole:
      // A deleted message found again is greyed, so that it does not pass for current mail.
      return QBrush(listEntry.node.deleted ? QColor(128, 128, 128) : QColor(Qt::black));
    case Qt::BackgroundRole:
      return columnBackground(column);
    case Qt::TextAlignmentRole:
      return isRightAligned(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
      return {};
  }
}

// Stores no texts: the signal makes the header ask headerData() again, which translates afresh.
void EntryListModel::retranslate() {
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// The write path of the check boxes. It refuses other roles and changes made while the model is
// read-only; otherwise it stores the mark in the core's list, has the cell repainted and emits
// checkToggled(), which checksChanged() does not.
bool EntryListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole || m_readOnly || m_list == nullptr) {
    return false;
  }
  // A partially checked value counts as unchecked.
  m_list->setChecked(entryAt(index.row()), value.value<Qt::CheckState>() == Qt::Checked);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  emit checkToggled();
  return true;
}

QVariant EntryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  const auto column = static_cast<Column>(section);
  if (role == Qt::DisplayRole) return tr(columnHeader(column));
  if (role == Qt::DecorationRole) {
    const view::Icon icon = headerIcon(column);
    return icon == view::Icon::None ? QVariant() : QVariant(listIcon(icon));
  }
  if (role == Qt::TextAlignmentRole && isRightAligned(column)) {
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

// Read-only mode takes away the check box's response to the user, while rows can still be
// selected; setData() refuses the change as well.
Qt::ItemFlags EntryListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (index.column() == static_cast<int>(Column::Number) && !m_readOnly) {
    flags |= Qt::ItemIsUserCheckable;
  }
  return flags;
}

}  // namespace lettora::gui
