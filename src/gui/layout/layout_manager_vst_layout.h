// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

#include "layout/layout_manager_control_layout.h"

class QTreeView;

namespace lettora::gui {

// The column layout of a tree list: per column (three digits, "000", "001", ...) its width
// "ColWidth", visibility "ColVis" and place "ColPos", then "LineStyle", the sort column
// "SortColumn" (-1 for none) and direction "SortDirection" (0 ascending, 1 descending), and the
// grid lines "HorzGridLines", "VertGridLines", "FullVertGridLines" (the tree's properties of
// those names, where it has them). The current layout is kept in the sub-section "Layout" of
// the item's display section; the default, the layout the list had when it was first
// registered while saving was allowed, in "Layout\Default" of its plain section, never
// overwritten.
class LayoutManagerVstLayout : public LayoutManagerControlLayout {
 public:
  // The handler of a registered tree list; "TLayoutManagerVSTLayout: Control is not
  // TVirtualStringTree" for any other widget.
  static std::unique_ptr<LayoutManagerControlLayout> create(LayoutManagerControl& control);

  void saveDefault(bool force) override;
  void save() override;
  void restoreDefault() override;
  void restore() override;
  void deleteData() override;

 private:
  LayoutManagerVstLayout(LayoutManagerControl& control, QTreeView& tree);
  void write(const QString& section);
  void read(const QString& section);
  QString currentSection() const;
  QString storedSection() const;
  QString defaultSection() const;

  QTreeView& m_tree;
};

}  // namespace lettora::gui
