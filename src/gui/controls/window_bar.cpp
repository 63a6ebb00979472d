// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/window_bar.h"

#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>

#include "controls/window_bar_menu.h"
#include "controls/window_button.h"

namespace lettora::gui {

namespace {

// Lays out one button per MDI child window in wrapped rows and keeps them in step with the area.
// The shared state is m_slots: its order is the button order, and grid() and slotRect() turn an
// index into a rectangle, so placing and dragging use the same arithmetic. Signals of the windows
// and buttons lead into activate(), drag() and removeWindow(). A change to the slots, the bar's
// width or the sizing mode goes through placeButtons().
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 22;
// The narrowest an automatically sized button gets: its image and a few letters.
constexpr int kMinButtonWidth = 48;
constexpr int kSpacing = 2;
constexpr int kMargin = 2;

}  // namespace

WindowBar::WindowBar(QMdiArea* area, QWidget* parent)
    : QWidget(parent), m_area(area), m_menu(new WindowBarMenu(*this, *area)) {
  setObjectName("mdibg");
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // The buttons wrap, so the height follows from the width a layout gives, while Ignored lets that
  // width differ freely from sizeHint().
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  connect(m_area, &QMdiArea::subWindowActivated, this, &WindowBar::showSelected);
}

void WindowBar::addWindow(QMdiSubWindow* window, const QIcon& image, const QString& hint) {
  auto* button = new WindowButton(image, window->windowTitle(), hint, this);
  m_slots.append({window, button});
  connect(window, &QWidget::windowTitleChanged, button, &QAbstractButton::setText);
  // By the time destroyed is emitted the QMdiSubWindow part is already gone, so removeWindow() may
  // only compare this pointer, not use it.
  connect(window, &QObject::destroyed, this, [this, window] { removeWindow(window); });
  connect(button, &QAbstractButton::clicked, this, [this, window] { activate(window); });
  connect(button, &WindowButton::closeRequested, window, &QWidget::close);
  connect(button, &WindowButton::dragged, this,
          [this, button](QPoint topLeft) { drag(button, topLeft); });
  // With no held button, the one just dropped snaps into its slot too.
  connect(button, &WindowButton::dropped, this, [this] { placeButtons(); });
  button->show();
  placeButtons();
  showSelected();
}

QList<QMdiSubWindow*> WindowBar::windows() const {
  QList<QMdiSubWindow*> result;
  for (const Slot& slot : m_slots) result.append(slot.window);
  return result;
}

QAbstractButton* WindowBar::buttonFor(QMdiSubWindow* window) const {
  for (const Slot& slot : m_slots)
    if (slot.window == window) return slot.button;
  return nullptr;
}

QMdiSubWindow* WindowBar::windowAt(const QPoint& pos) const {
  for (const Slot& slot : m_slots)
    if (slot.button->geometry().contains(pos)) return slot.window;
  return nullptr;
}

void WindowBar::setAutoSize(bool on) {
  if (on == m_autoSize) return;
  m_autoSize = on;
  placeButtons();
}

void WindowBar::closeAll() {
  // Closing deletes windows and so changes m_slots underneath: close from a guarded copy.
  QList<QPointer<QMdiSubWindow>> open;
  for (const Slot& slot : m_slots) open.append(slot.window);
  for (const QPointer<QMdiSubWindow>& window : open)
    if (window) window->close();
}

QMenu* WindowBar::menuAt(const QPoint& pos) {
  m_menu->aimAt(windowAt(pos));
  return m_menu;
}

QSize WindowBar::sizeHint() const {
  // An empty bar still asks for room for one button: 2 * 2 + 150 = 154 pixels wide.
  const int count = std::max<int>(1, m_slots.size());
  const int width = 2 * kMargin + count * kButtonWidth + (count - 1) * kSpacing;
  return {width, heightForWidth(width)};
}

QSize WindowBar::minimumSizeHint() const {
  return {2 * kMargin + kMinButtonWidth, heightForWidth(width())};
}

int WindowBar::heightForWidth(int width) const {
  const int rows = grid(width).rows;
  return 2 * kMargin + rows * kButtonHeight + (rows - 1) * kSpacing;
}

void WindowBar::resizeEvent(QResizeEvent*) {
  placeButtons();
}

void WindowBar::wheelEvent(QWheelEvent* event) {
  // Taken here so that it neither turns through the windows nor scrolls what holds the bar.
  event->accept();
}

void WindowBar::contextMenuEvent(QContextMenuEvent* event) {
  // popup() returns at once, so the window aimed at can be destroyed while the menu is still open.
  menuAt(event->pos())->popup(event->globalPos());
}

WindowBar::Grid WindowBar::grid(int barWidth) const {
  const int count = m_slots.size();
  const int room = std::max(0, barWidth - 2 * kMargin);
  int buttonWidth = kButtonWidth;
  // With a room of 600, five buttons get (600 - 8) / 5 = 118 pixels each and share a row. Twenty
  // would get 28, are held at 48 and wrap, 12 to a row.
  if (m_autoSize && count > 0)
    buttonWidth =
        std::clamp((room - (count - 1) * kSpacing) / count, kMinButtonWidth, kButtonWidth);
  // The last button of a row needs no gap after it, hence the extra kSpacing in the room. The
  // lower bound of 1 keeps the divisions by perRow valid on a very narrow bar.
  const int perRow = std::max(1, (room + kSpacing) / (buttonWidth + kSpacing));
  return {buttonWidth, perRow, std::max(1, (count + perRow - 1) / perRow)};
}

QRect WindowBar::slotRect(int index, const Grid& grid) const {
  const int column = index % grid.perRow;
  const int row = index / grid.perRow;
  return {kMargin + column * (grid.buttonWidth + kSpacing),
          kMargin + row * (kButtonHeight + kSpacing), grid.buttonWidth, kButtonHeight};
}

int WindowBar::indexOf(const WindowButton* button) const {
  for (int i = 0; i < m_slots.size(); ++i)
    if (m_slots[i].button == button) return i;
  return -1;
}

void WindowBar::placeButtons(const WindowButton* held) {
  const Grid layout = grid(width());
  for (int i = 0; i < m_slots.size(); ++i)
    if (m_slots[i].button != held) m_slots[i].button->setGeometry(slotRect(i, layout));
  // Only a new row count changes the height, so the parent layout is asked to measure again just
  // then and not on each drag step or resize.
  if (layout.rows != m_rows) {
    m_rows = layout.rows;
    updateGeometry();
  }
}

void WindowBar::drag(WindowButton* button, QPoint topLeft) {
  const Grid layout = grid(width());
  const QRect lastSlot = slotRect(m_slots.size() - 1, layout);
  topLeft.setX(std::clamp(topLeft.x(), kMargin, width() - kMargin - layout.buttonWidth));
  topLeft.setY(std::clamp(topLeft.y(), kMargin, lastSlot.top()));
  // The slot under the dragged button's centre is where it goes.
  const QPoint centre = topLeft + QPoint(layout.buttonWidth / 2, kButtonHeight / 2);
  // Space left over at the right can put the centre past the last column. With fixed buttons on a
  // bar 604 wide, three fit, yet a centre at x = 527 computes column 3 and is capped to 2.
  const int column =
      std::min((centre.x() - kMargin) / (layout.buttonWidth + kSpacing), layout.perRow - 1);
  const int row = (centre.y() - kMargin) / (kButtonHeight + kSpacing);
  // The last row may be only partly filled; a spot behind its last button means the last index.
  const int target = std::min<int>(row * layout.perRow + column, m_slots.size() - 1);
  const int from = indexOf(button);
  // The order changes during the drag, not at the drop, so the neighbours make way at once.
  if (from >= 0 && target != from) m_slots.move(from, target);
  button->raise();
  button->move(topLeft);
  placeButtons(button);
}

void WindowBar::activate(QMdiSubWindow* window) {
  if (window->isMinimized()) window->showNormal();
  m_area->setActiveSubWindow(window);
  // A click on the active window's button unchecks it; the selection follows the area.
  showSelected();
}

void WindowBar::showSelected() {
  // currentSubWindow() keeps its answer while the application is inactive, when activeSubWindow()
  // would be null, so the mark stays.
  const QMdiSubWindow* current = m_area->currentSubWindow();
  // setChecked() does not emit clicked, so this cannot lead back into activate().
  for (const Slot& slot : m_slots) slot.button->setChecked(slot.window == current);
}

void WindowBar::removeWindow(QMdiSubWindow* window) {
  for (int i = 0; i < m_slots.size(); ++i) {
    if (m_slots[i].window != window) continue;
    // The button may be inside its own event handler (a middle click) when its window goes.
    m_slots[i].button->hide();
    // Deletion waits for the event loop, and hiding the button first takes it off the bar
    // immediately.
    m_slots[i].button->deleteLater();
    m_slots.removeAt(i);
    break;
  }
  placeButtons();
}

}  // namespace lettora::gui
