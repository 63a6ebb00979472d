// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lettora::gui {

class LayoutManagerControl;

// A handler keeping more of a registered widget than its place and properties, below the
// item's sections: the current layout per display text and a default layout kept once.
class LayoutManagerControlLayout {
 public:
  explicit LayoutManagerControlLayout(LayoutManagerControl& control) : m_control(control) {}
  virtual ~LayoutManagerControlLayout() = default;
  LayoutManagerControlLayout(const LayoutManagerControlLayout&) = delete;
  LayoutManagerControlLayout& operator=(const LayoutManagerControlLayout&) = delete;

  // Keeps the current layout as the default when none is kept yet, or always with `force`.
  virtual void saveDefault(bool force) = 0;
  virtual void save() = 0;
  virtual void restoreDefault() = 0;
  virtual void restore() = 0;
  virtual void deleteData() = 0;

 protected:
  LayoutManagerControl& control() const { return m_control; }

 private:
  LayoutManagerControl& m_control;
};

}  // namespace lettora::gui
