// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;
class QIcon;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace lettora::gui {

class WindowButton;
class WindowBarMenu;

// The bar above the MDI area (`mdibg`) with one button per child window, left to right in rows.
// A button follows its window's title, is selected while its window is the active one and goes
// when the window is destroyed. Clicking a button activates its window, dragging it along the
// bar moves it, a middle click closes its window; the mouse wheel does nothing here.
class WindowBar : public QWidget {
  Q_OBJECT

 public:
  explicit WindowBar(QMdiArea* area, QWidget* parent = nullptr);

  // A button for `window` with the window's title as caption, `image` and `hint` (tooltip).
  void addWindow(QMdiSubWindow* window, const QIcon& image, const QString& hint);
  QList<QMdiSubWindow*> windows() const;  // in button order
  QAbstractButton* buttonFor(QMdiSubWindow* window) const;
  // The window of the button under `pos` (bar coordinates), or null.
  QMdiSubWindow* windowAt(const QPoint& pos) const;

  // On, the buttons shrink below their width of 150 so that all share one row.
  bool autoSize() const { return m_autoSize; }
  void setAutoSize(bool on);

  // Closes every child through its button's window.
  void closeAll();

  // The context menu `WinBarMenu`, aimed at the window of the button under `pos`.
  QMenu* menuAt(const QPoint& pos);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Slot {
    QMdiSubWindow* window;
    WindowButton* button;
  };
  // Where the buttons go at a bar width: a button width and the buttons per row.
  struct Grid {
    int buttonWidth;
    int perRow;
    int rows;
  };

  Grid grid(int barWidth) const;
  QRect slotRect(int index, const Grid& grid) const;
  int indexOf(const WindowButton* button) const;
  // Places every button in its slot but `held`, the one being dragged.
  void placeButtons(const WindowButton* held = nullptr);
  void drag(WindowButton* button, QPoint topLeft);
  void activate(QMdiSubWindow* window);
  void showSelected();
  void removeWindow(QMdiSubWindow* window);

  QMdiArea* m_area;
  QList<Slot> m_slots;
  bool m_autoSize = true;  // before the menu, which shows it from its start
  WindowBarMenu* m_menu;
  int m_rows = 1;
};

}  // namespace lettora::gui
