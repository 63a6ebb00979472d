// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/layout_manager.h"

#include <QScopedValueRollback>
#include <QWidget>

#include "layout/layout_manager_control_layout.h"
#include "layout/layout_manager_storage.h"

namespace lettora::gui {

// Keeps a list of registered objects and passes save and restore on to each item in the order of
// registration. The items do the reading and writing through the shared storage, which they fetch
// from the manager on each use. Lookups by object go through findComponent and control, where an
// unknown object becomes -1 and then null, so such calls do nothing.
LayoutManager::LayoutManager(LMForm& owner) : m_owner(owner) {}

LayoutManager::~LayoutManager() = default;

int LayoutManager::add(QObject* component, const QStringList& props,
                       LayoutManagerControlOptions options) {
  if (!component || findComponent(component) >= 0) return -1;
  m_list.push_back(std::make_unique<LayoutManagerControl>(*this, *component, props, options));
  return count() - 1;
}

int LayoutManager::add(QWidget* control, const QStringList& props,
                       LayoutManagerControlOptions options, const LayoutClass& layoutClass) {
  const int index = add(control, props, options);
  if (index < 0 || !layoutClass) return index;
  // The new item is the last one. The layout class must not register or remove items itself, or
  // the pop_back below would drop the wrong one.
  LayoutManagerControl& item = *m_list.back();
  try {
    item.setLayout(layoutClass(item));
  } catch (...) {
    // A refused widget is taken out again, so that it can be registered anew.
    m_list.pop_back();
    throw;
  }
  // Without a storage no default is kept, so the storage has to be set before widgets are
  // registered with a handler.
  if (!m_readOnly && m_storage) {
    item.layout()->saveDefault(false);
    m_storage->close();
  }
  return index;
}

void LayoutManager::restore() {
  // Holds during both signals as well, so a full save called from a receiver does nothing. An
  // exception also resets the flag, but then afterRestore is not emitted.
  QScopedValueRollback restoring(m_restoring, true);
  emit beforeRestore(this);
  for (const auto& item : m_list) item->restore();
  emit afterRestore(this);
}

void LayoutManager::save() {
  if (m_readOnly || m_restoring) return;
  emit beforeSave(this);
  for (const auto& item : m_list) item->save();
  emit afterSave(this);
}

void LayoutManager::restore(QObject* component) {
  if (LayoutManagerControl* item = control(findComponent(component))) item->restore();
}

void LayoutManager::save(QObject* component) {
  if (m_readOnly) return;
  if (LayoutManagerControl* item = control(findComponent(component))) item->save();
}

void LayoutManager::remove(QObject* component) {
  const int index = findComponent(component);
  // Later items move down by one, so indexes handed out by add are no longer valid for them.
  if (index >= 0) m_list.erase(m_list.begin() + index);
}

void LayoutManager::clear(bool deleteData) {
  // The stored data must go first, as only the items know their sections.
  if (deleteData) {
    for (const auto& item : m_list) item->deleteData();
  }
  m_list.clear();
}

int LayoutManager::findComponent(const QObject* component) const {
  // Null matches nothing, not even an item whose component has become null.
  if (!component) return -1;
  for (std::size_t i = 0; i < m_list.size(); ++i) {
    if (m_list[i]->component() == component) return static_cast<int>(i);
  }
  return -1;
}

void LayoutManager::setOptions(QObject* component, LayoutManagerControlOptions options) {
  if (LayoutManagerControl* item = control(findComponent(component))) item->setOptions(options);
}

LayoutManagerControl* LayoutManager::control(int index) const {
  return index >= 0 && index < count() ? m_list[static_cast<std::size_t>(index)].get() : nullptr;
}

void LayoutManager::setStorage(std::shared_ptr<LayoutManagerStorage> storage) {
  // With a null storage the items skip saving and restoring.
  m_storage = std::move(storage);
}

}  // namespace lettora::gui
