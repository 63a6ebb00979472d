// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/layout_manager_vst_layout.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>
#include <utility>
#include <vector>

#include "layout/layout_errors.h"
#include "layout/layout_manager_control.h"
#include "layout/layout_manager_storage.h"

namespace lettora::gui {
namespace {

// Each name serves both as the stored value's name and as the tree's property name, so renaming
// one loses the settings already stored.
constexpr const char* kGridLines[] = {"HorzGridLines", "VertGridLines", "FullVertGridLines"};

// The precision pads with zeros: column 7 gives "ColWidth007", and column 1000 simply takes four
// digits.
QString columnValue(const char* name, int column) {
  return QString::asprintf("%s%3.3d", name, column);
}

// Stored integers are 32-bit values here: -1, kept as 4294967295, reads back as -1.
int narrow(std::int64_t value) {
  return static_cast<qint32>(static_cast<quint32>(value));
}

}  // namespace

std::unique_ptr<LayoutManagerControlLayout> LayoutManagerVstLayout::create(
    LayoutManagerControl& control) {
  // The cast also gives null when the registered object has been destroyed, so that case throws as
  // well.
  auto* tree = qobject_cast<QTreeView*>(control.component());
  if (!tree) {
    throw LayoutManagerError("TLayoutManagerVSTLayout: Control is not TVirtualStringTree");
  }
  // The constructor is private, which std::make_unique can't reach. The handler refers to the
  // control and the tree without owning them, so both must outlive it.
  return std::unique_ptr<LayoutManagerControlLayout>(new LayoutManagerVstLayout(control, *tree));
}

LayoutManagerVstLayout::LayoutManagerVstLayout(LayoutManagerControl& control, QTreeView& tree)
    : LayoutManagerControlLayout(control), m_tree(tree) {}

// Where save() writes and deleteData() removes; restore() reads storedSection() instead, and the
// two can differ once the form has changed monitor.
QString LayoutManagerVstLayout::currentSection() const {
  return control().displaySection(control().currentMonitor()) + "\\Layout";
}

QString LayoutManagerVstLayout::storedSection() const {
  return control().displaySection(control().storedMonitor()) + "\\Layout";
}

// Built without a monitor, so one default serves all displays.
QString LayoutManagerVstLayout::defaultSection() const {
  return control().plainSection() + "\\Layout\\Default";
}

void LayoutManagerVstLayout::saveDefault(bool force) {
  LayoutManagerStorage* store = control().storage();
  // Without force an existing default is left alone, which makes it safe for save() to call this
  // every time.
  if (store && (force || !store->sectionExists(defaultSection()))) write(defaultSection());
}

void LayoutManagerVstLayout::save() {
  LayoutManagerStorage* store = control().storage();
  if (!store) return;
  saveDefault(false);
  const QString section = currentSection();
  // Clears values of columns that are gone: after shrinking from five columns to three, those
  // numbered 003 and 004 would otherwise remain.
  if (store->sectionExists(section)) store->deleteSectionValues(section);
  write(section);
}

void LayoutManagerVstLayout::restoreDefault() {
  LayoutManagerStorage* store = control().storage();
  // With no default kept, the list stays as it is.
  if (store && store->sectionExists(defaultSection())) read(defaultSection());
}

void LayoutManagerVstLayout::restore() {
  LayoutManagerStorage* store = control().storage();
  if (!store) return;
  const QString section = storedSection();
  if (store->sectionExists(section)) {
    read(section);
  } else {
    restoreDefault();
  }
}

void LayoutManagerVstLayout::deleteData() {
  LayoutManagerStorage* store = control().storage();
  if (!store) return;
  store->deleteSection(currentSection(), false);
  // Takes "Layout\Default" along as a sub-section, so the next save() records a new default from
  // the layout of that moment.
  store->deleteSection(control().plainSection() + "\\Layout", false);
}

// Needs a storage, which the callers check. Columns are numbered by logical index, so the names
// stay with a column wherever the user drags it.
void LayoutManagerVstLayout::write(const QString& section) {
  LayoutManagerStorage& store = *control().storage();
  const QHeaderView& header = *m_tree.header();
  for (int column = 0; column < header.count(); ++column) {
    store.writeInteger(section, columnValue("ColWidth", column), header.sectionSize(column));
    store.writeBoolean(section, columnValue("ColVis", column), !header.isSectionHidden(column));
    store.writeInteger(section, columnValue("ColPos", column), header.visualIndex(column));
  }
  // A property the tree lacks reads as 0 here, or as false for the grid lines, and is stored as
  // such; read() then skips it.
  store.writeInteger(section, "LineStyle", m_tree.property("LineStyle").toInt());
  // The header can name a sort section while no indicator is shown, so visibility decides first; a
  // section outside the columns also becomes -1.
  const int sortColumn = header.isSortIndicatorShown() ? header.sortIndicatorSection() : -1;
  store.writeInteger(section, "SortColumn",
                     sortColumn >= 0 && sortColumn < header.count() ? sortColumn : -1);
  store.writeInteger(section, "SortDirection",
                     header.sortIndicatorOrder() == Qt::AscendingOrder ? 0 : 1);
  for (const char* name : kGridLines) {
    store.writeBoolean(section, name, m_tree.property(name).toBool());
  }
}

// Each value falls back to the tree's present state, so a partly filled section changes only what
// it holds.
void LayoutManagerVstLayout::read(const QString& section) {
  LayoutManagerStorage& store = *control().storage();
  QHeaderView& header = *m_tree.header();
  std::vector<std::pair<int, int>> places;  // (place, column)
  for (int column = 0; column < header.count(); ++column) {
    const int width =
        narrow(store.readInteger(section, columnValue("ColWidth", column), header.sectionSize(column)));
    if (width >= 0) header.resizeSection(column, width);
    // Places are only collected here, as moving a column now would shift the visual indexes that
    // later columns use as defaults.
    places.emplace_back(
        narrow(store.readInteger(section, columnValue("ColPos", column), header.visualIndex(column))),
        column);
    header.setSectionHidden(column, !store.readBoolean(section, columnValue("ColVis", column),
                                                       !header.isSectionHidden(column)));
  }
  // Placed from the left, each column to its place, so that later moves keep earlier places.
  std::stable_sort(places.begin(), places.end());
  // Stored places 2, 0, 1 for columns 0, 1, 2 sort to columns 1, 2, 0, and the order goes from
  // 0,1,2 to 1,0,2 to 1,2,0. The visual index is looked up anew because each move shifts others.
  // Places out of range go to the nearest end.
  for (const auto& [place, column] : places) {
    header.moveSection(header.visualIndex(column), std::clamp(place, 0, header.count() - 1));
  }
  // Setting a property the tree doesn't declare would add a dynamic one, so only declared ones are
  // set.
  if (m_tree.metaObject()->indexOfProperty("LineStyle") >= 0) {
    m_tree.setProperty("LineStyle", narrow(store.readInteger(section, "LineStyle",
                                                             m_tree.property("LineStyle").toInt())));
  }
  const int sortColumn =
      narrow(store.readInteger(section, "SortColumn", header.sortIndicatorSection()));
  const bool descending = store.readInteger(
      section, "SortDirection", header.sortIndicatorOrder() == Qt::AscendingOrder ? 0 : 1) != 0;
  // A sort column of -1 removes the indicator.
  header.setSortIndicator(sortColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  for (const char* name : kGridLines) {
    if (m_tree.metaObject()->indexOfProperty(name) >= 0) {
      m_tree.setProperty(name, store.readBoolean(section, name, m_tree.property(name).toBool()));
    }
  }
}

}  // namespace lettora::gui
