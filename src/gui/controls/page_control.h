// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

namespace lettora::gui {

// A tab widget whose current page the layout storage keeps as "ActivePageIndex".
class PageControl : public QTabWidget {
  Q_OBJECT
  Q_PROPERTY(int ActivePageIndex READ currentIndex WRITE setCurrentIndex)

 public:
  using QTabWidget::QTabWidget;
};

}  // namespace lettora::gui
