// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QStringList>

#include <memory>

#include "layout/layout_options.h"

class QWidget;

namespace lettora::gui {

class LayoutManager;
class LayoutManagerControlLayout;
class LayoutManagerStorage;

// One item registered with a layout manager: the form itself, another widget, or any other
// object (an action) of which only kept properties are stored.
//
// Its plain section is the form's class name, or the form's class name, "\" and the item's
// name; its display section puts "#" and the display text behind the form's class name. Items
// are saved to the display section of the monitor they are on and restored from that of the
// monitor the form was last saved on, or from the plain section while that does not exist.
class LayoutManagerControl {
 public:
  LayoutManagerControl(LayoutManager& manager, QObject& component, const QStringList& props,
                       LayoutManagerControlOptions options);
  ~LayoutManagerControl();

  QObject* component() const { return m_component; }
  LayoutManagerControlOptions options() const { return m_options; }
  void setOptions(LayoutManagerControlOptions options) { m_options = options; }
  // The kept properties' names, in the order they are handled (alphabetical, any letter case).
  const QStringList& props() const { return m_props; }
  LayoutManagerControlLayout* layout() const { return m_layout.get(); }
  void setLayout(std::unique_ptr<LayoutManagerControlLayout> layout);
  LayoutManager& manager() const { return m_manager; }
  // The manager's storage; none until the form has one.
  LayoutManagerStorage* storage() const;

  bool isForm() const;
  QString plainSection() const;
  QString displaySection(int monitor) const;
  // The monitor the item is on now, and the one its form was saved on (or the nearest when
  // that one is gone).
  int currentMonitor() const;
  int storedMonitor() const;

  void save();
  void restore();
  // Removes what is stored for the item.
  void deleteData();

 private:
  void saveForm(const QString& section);
  void restoreForm(const QString& section);
  void saveWidget(QWidget& widget, const QString& section);
  void restoreWidget(QWidget& widget, const QString& section);
  // The widget whose window decides the monitor: the item's, or the form's for an action.
  const QWidget& placeWidget() const;

  LayoutManager& m_manager;
  QPointer<QObject> m_component;
  QStringList m_props;
  LayoutManagerControlOptions m_options;
  std::unique_ptr<LayoutManagerControlLayout> m_layout;
};

}  // namespace lettora::gui
