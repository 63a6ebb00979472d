// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "layout/layout_manager_control.h"
#include "layout/layout_options.h"

class QWidget;

namespace lettora::gui {

class LMForm;
class LayoutManagerControlLayout;
class LayoutManagerStorage;

// The items a form keeps between runs, in registration order, and the storage they go to.
// Restoring works always; saving does nothing while the manager is read-only or restoring.
class LayoutManager : public QObject {
  Q_OBJECT

 public:
  // Makes the handler of a registered widget; may refuse the widget by throwing.
  using LayoutClass =
      std::function<std::unique_ptr<LayoutManagerControlLayout>(LayoutManagerControl&)>;

  explicit LayoutManager(LMForm& owner);
  ~LayoutManager() override;

  // Registers an object (an action, a widget): its index, or -1 when it is missing or already
  // registered. Kept properties are named as the stored values are; their Qt properties are
  // found whatever their letter case.
  int add(QObject* component, const QStringList& props = {},
          LayoutManagerControlOptions options = {});
  // Registers a widget with a layout handler; unless read-only, the handler keeps the widget's
  // layout at once as its default (when none is kept yet).
  int add(QWidget* control, const QStringList& props, LayoutManagerControlOptions options,
          const LayoutClass& layoutClass);

  void restore();
  void save();
  void restore(QObject* component);
  void save(QObject* component);
  // Forgets one item; `clear` forgets all, with `deleteData` also what is stored for them.
  void remove(QObject* component);
  void clear(bool deleteData);
  int findComponent(const QObject* component) const;
  void setOptions(QObject* component, LayoutManagerControlOptions options);
  LayoutManagerControl* control(int index) const;
  int count() const { return static_cast<int>(m_list.size()); }

  const std::shared_ptr<LayoutManagerStorage>& storage() const { return m_storage; }
  void setStorage(std::shared_ptr<LayoutManagerStorage> storage);
  bool readOnly() const { return m_readOnly; }
  void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
  bool restoring() const { return m_restoring; }
  LMForm& owner() const { return m_owner; }

 signals:
  void beforeRestore(LayoutManager* manager);
  void afterRestore(LayoutManager* manager);
  void beforeSave(LayoutManager* manager);
  void afterSave(LayoutManager* manager);

 private:
  std::vector<std::unique_ptr<LayoutManagerControl>> m_list;
  std::shared_ptr<LayoutManagerStorage> m_storage;
  LMForm& m_owner;
  bool m_readOnly = false;
  bool m_restoring = false;
};

}  // namespace lettora::gui
