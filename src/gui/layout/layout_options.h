// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFlags>

namespace lettora::gui {

// What the layout keeps of a registered item. A form: its position ("Pos", "Align"), size
// ("Size"), window state ("State") and form style ("Style"); another widget: "Left"/"Top",
// "Width"/"Height", "Visible"/"Enabled". A display-independent item is kept once for every
// screen set-up instead of once per display text.
enum class LayoutManagerControlOption {
  Position = 0x01,
  Size = 0x02,
  State = 0x04,
  Style = 0x08,
  DisplayIndependent = 0x10,
};
Q_DECLARE_FLAGS(LayoutManagerControlOptions, LayoutManagerControlOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LayoutManagerControlOptions)

// A layout-aware form's options unless it says otherwise.
inline constexpr LayoutManagerControlOptions kDefaultFormOptions =
    LayoutManagerControlOptions(LayoutManagerControlOption::Position) |
    LayoutManagerControlOption::Size | LayoutManagerControlOption::State |
    LayoutManagerControlOption::Style;

}  // namespace lettora::gui
