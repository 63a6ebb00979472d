// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/grid_line_delegate.h"

#include <QPainter>

namespace lettora::gui {

// Lets the base class paint the whole cell first and draws the line over it, so that a selected
// cell's background does not cover the line.
void GridLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  painter->save();
  painter->setPen(option.palette.color(QPalette::Mid));
  painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
  painter->restore();
}

}  // namespace lettora::gui
