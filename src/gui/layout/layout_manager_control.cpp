// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/layout_manager_control.h"

#include <QMdiArea>
#include <QWidget>

#include <algorithm>

#include "layout/display_text.h"
#include "layout/kept_properties.h"
#include "layout/layout_manager.h"
#include "layout/layout_manager_control_layout.h"
#include "layout/layout_manager_storage.h"
#include "layout/lm_form.h"

namespace lettora::gui {
namespace {

using Option = LayoutManagerControlOption;

// The stored window states and form styles.
constexpr int kStateNormal = 0;
// Saves and restores one registered object: the form itself, a widget, or another object of which
// only properties are kept. Each run picks a section first, then handles the geometry and state
// that the options ask for, and then the named properties. Sections are named after the form's
// layout class, with the display text added unless the item is display independent. The form's
// plain section also holds the monitor number, which restoring needs before it can name the
// display section.
constexpr int kStateMaximized = 2;
// These numbers are stored under "Style", so they must not change. Restoring acts only on whether
// the value is StayOnTop.
enum FormStyle { Normal = 0, MdiChild = 1, MdiForm = 2, StayOnTop = 3 };
// A Qt window never aligns to its parent's edges.
constexpr int kAlignNone = 0;

// Drops names that differ only in letter case; as the sort is stable, the first one given stays.
// For example, "Width", "height", "Height" become "height", "Width".
QStringList sortedUnique(QStringList names) {
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const QString& a, const QString& b) {
                            return a.compare(b, Qt::CaseInsensitive) == 0;
                          }),
              names.end());
  return names;
}

// "x,y" into two numbers, each keeping the current one when it is no number.
QPoint pairOf(const QString& text, QPoint current) {
  // "10, 20" gives (10, 20), while "x,20" changes only the second number. Without a comma the
  // current pair comes back whole.
  const qsizetype comma = text.indexOf(',');
  if (comma < 0) return current;
  bool ok = false;
  const int first = text.left(comma).trimmed().toInt(&ok);
  if (ok) current.setX(first);
  const int second = text.mid(comma + 1).trimmed().toInt(&ok);
  if (ok) current.setY(second);
  return current;
}

QString pairText(int first, int second) {
  return QString::asprintf("%d,%d", first, second);
}

// The first match decides: an MDI child is stored as such even if its frame stays on top.
int formStyleOf(const LMForm& form) {
  if (form.isMdiChild()) return MdiChild;
  if (form.formWidget().findChild<QMdiArea*>()) return MdiForm;
  if (form.frame().windowFlags() & Qt::WindowStaysOnTopHint) return StayOnTop;
  return Normal;
}

}  // namespace

LayoutManagerControl::LayoutManagerControl(LayoutManager& manager, QObject& component,
                                           const QStringList& props,
                                           LayoutManagerControlOptions options)
    : m_manager(manager), m_component(&component), m_props(sortedUnique(props)),
      m_options(options) {}

// Defined here, where the handler's type is complete, as deleting it through the unique_ptr
// requires.
LayoutManagerControl::~LayoutManagerControl() = default;

void LayoutManagerControl::setLayout(std::unique_ptr<LayoutManagerControlLayout> layout) {
  // A handler set earlier is destroyed here.
  m_layout = std::move(layout);
}

LayoutManagerStorage* LayoutManagerControl::storage() const {
  return m_manager.storage().get();
}

bool LayoutManagerControl::isForm() const {
  // Compares addresses, so only the owner's own form widget counts as the form, not its frame.
  return m_component == &m_manager.owner().formWidget();
}

QString LayoutManagerControl::plainSection() const {
  const QString& form = m_manager.owner().layoutClassName();
  // A form "Main" has the section "Main", and its item "Tree" has "Main\Tree". Items are told
  // apart by object name alone, so names must be unique within a form and stay the same between
  // runs.
  return isForm() ? form : form + '\\' + m_component->objectName();
}

QString LayoutManagerControl::displaySection(int monitor) const {
  // On a single 1920x1080 monitor at 96 per inch, the item "Tree" of "Main" gets
  // "Main#1920x1080x96\Tree".
  const QString form = m_manager.owner().layoutClassName() + '#' + displayText(monitor);
  return isForm() ? form : form + '\\' + m_component->objectName();
}

const QWidget& LayoutManagerControl::placeWidget() const {
  // An object that is no widget, such as an action, has no place of its own, so the form's frame
  // stands in for it.
  if (const auto* widget = qobject_cast<const QWidget*>(m_component.data())) return *widget;
  return m_manager.owner().frame();
}

int LayoutManagerControl::currentMonitor() const {
  if (isForm()) return nearestMonitor(m_manager.owner().frame());
  return nearestMonitor(placeWidget());
}

int LayoutManagerControl::storedMonitor() const {
  // Reads the number that saveForm wrote, with the primary monitor as default. If that monitor is
  // no longer there, the current one is used. The storage must not be null; restore checks that
  // before calling.
  const auto stored = static_cast<int>(
      storage()->readInteger(m_manager.owner().layoutClassName(), "Monitor", primaryMonitor()));
  return monitorExists(stored) ? stored : currentMonitor();
}

void LayoutManagerControl::save() {
  LayoutManagerStorage* store = storage();
  if (!m_component || !store) return;
  store->open(false);
  const QString plain = plainSection();
  // An item's old values are cleared, so that those no longer kept do not linger. A form's values
  // stay, because saveForm leaves out some of them, such as the size of a maximized window, and
  // relies on the earlier ones.
  if (!isForm() && store->sectionExists(plain)) store->deleteSectionValues(plain);
  QString section = plain;
  if (!(m_options & Option::DisplayIndependent)) {
    section = displaySection(currentMonitor());
    if (!isForm() && store->sectionExists(section)) store->deleteSectionValues(section);
  }
  if (isForm()) {
    saveForm(section);
  } else if (auto* widget = qobject_cast<QWidget*>(m_component.data())) {
    saveWidget(*widget, section);
  }
  // Written last and into the same section, so a property named like a value above, such as
  // "Width", replaces it.
  for (const QString& name : std::as_const(m_props)) {
    saveKeptProperty(*store, section, *m_component, name);
  }
  store->close();
}

void LayoutManagerControl::restore() {
  LayoutManagerStorage* store = storage();
  if (!m_component || !store) return;
  store->open(true);
  QString section = plainSection();
  if (!(m_options & Option::DisplayIndependent)) {
    const QString display = displaySection(storedMonitor());
    // When nothing was saved for this display set-up, the plain section is used instead.
    if (store->sectionExists(display)) section = display;
  }
  if (isForm()) {
    restoreForm(section);
  } else if (auto* widget = qobject_cast<QWidget*>(m_component.data())) {
    restoreWidget(*widget, section);
  }
  // Applied after the geometry and state, so a kept property has the last word where both set the
  // same thing.
  for (const QString& name : std::as_const(m_props)) {
    restoreKeptProperty(*store, section, *m_component, name);
  }
  store->close();
}

void LayoutManagerControl::deleteData() {
  LayoutManagerStorage* store = storage();
  if (!m_component || !store) return;
  // The handler removes its own data first, while the item's sections still exist.
  if (m_layout) m_layout->deleteData();
  const QString plain = plainSection();
  // Covers the current display set-up only; sections saved under other display texts stay.
  const QString display = displaySection(currentMonitor());
  // A form's sections hold its items' sections too: of the form only its own values go.
  if (isForm()) {
    store->deleteSectionValues(plain);
    store->deleteSectionValues(display);
  } else {
    store->deleteSection(plain, false);
    store->deleteSection(display, false);
  }
  store->close();
}

void LayoutManagerControl::saveForm(const QString& section) {
  LayoutManagerStorage& store = *storage();
  LMForm& form = m_manager.owner();
  const QWidget& frame = form.frame();
  const Qt::WindowStates state = frame.windowState();
  // Only a normal window stores its size and position. If it was 800 by 600 and is then maximized,
  // "Size" stays "800,600" for its return to normal.
  const bool normal = !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  if (m_options & Option::Size && normal) {
    store.writeString(section, "Size", pairText(frame.width(), frame.height()));
  }
  if (m_options & Option::Position) {
    // x() and y() include the window frame while width() and height() do not, which matches move()
    // and resize() when restoring.
    if (normal) store.writeString(section, "Pos", pairText(frame.x(), frame.y()));
    store.writeInteger(section, "Align", kAlignNone);
  }
  // A closing MDI child is already on its way out of its maximized or normal state.
  if (m_options & Option::State && !(state & Qt::WindowMinimized) &&
      !(form.isMdiChild() && form.isClosing())) {
    // Full screen is stored as maximized, so it comes back as a maximized window.
    store.writeInteger(section, "State",
                       state & (Qt::WindowMaximized | Qt::WindowFullScreen) ? kStateMaximized
                                                                             : kStateNormal);
  }
  if (m_options & Option::Style) store.writeInteger(section, "Style", formStyleOf(form));
  // These three go to the plain section whatever the options are: storedMonitor needs "Monitor"
  // before any display section can be named.
  const QString plain = plainSection();
  const int monitor = currentMonitor();
  store.writeBoolean(plain, "LayoutReadOnly", form.layoutReadOnly());
  store.writeInteger(plain, "Monitor", monitor);
  store.writeString(plain, "Resolution", displayText(monitor));
}

void LayoutManagerControl::restoreForm(const QString& section) {
  LayoutManagerStorage& store = *storage();
  LMForm& form = m_manager.owner();
  QWidget& frame = form.frame();
  const bool maximized = frame.windowState() & Qt::WindowMaximized;
  // A maximized top-level window keeps its normal place for when it is normal again.
  QPoint pos = frame.pos();
  QSize size = frame.size();
  if (maximized && !form.isMdiChild() && frame.normalGeometry().isValid()) {
    // normalGeometry() leaves out the window frame, but move() counts it, so the frame's offset is
    // subtracted. With a normal corner at (100, 130) and an offset of (0, 30), the position is
    // (100, 100).
    pos = frame.normalGeometry().topLeft() - (frame.geometry().topLeft() - frame.pos());
    size = frame.normalGeometry().size();
  }
  // Nothing kept leaves the window where it was put, its normal geometry included.
  bool placed = false;
  if (m_options & Option::Position && store.valueExists(section, "Pos")) {
    pos = pairOf(store.readString(section, "Pos", QString()), pos);
    placed = true;
  }
  if (m_options & Option::Size && store.valueExists(section, "Size")) {
    // A number that cannot be read keeps the current width or height.
    const QPoint stored =
        pairOf(store.readString(section, "Size", QString()), QPoint(size.width(), size.height()));
    size = QSize(stored.x(), stored.y());
    placed = true;
  }
  // Without the State option, the window ends as it began, even if it is made normal for a moment
  // below.
  bool wantMaximized = maximized;
  if (m_options & Option::State) {
    if (store.valueExists(section, "State")) {
      wantMaximized = store.readInteger(section, "State", kStateNormal) == kStateMaximized;
    } else if (form.isMdiChild()) {
      // An MDI child with no stored state opens maximized.
      wantMaximized = true;
    }
  }
  if (placed) {
    // The maximized state must be off before moving and resizing, so that both set the normal
    // geometry. The next step turns it on again where wanted.
    if (maximized) frame.setWindowState(frame.windowState() & ~Qt::WindowMaximized);
    frame.move(pos);
    frame.resize(size);
  }
  if (wantMaximized && !(frame.windowState() & Qt::WindowMaximized)) {
    // Minimized is cleared at the same time, so that the window really shows maximized.
    frame.setWindowState((frame.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
  } else if (!wantMaximized && (frame.windowState() & Qt::WindowMaximized)) {
    frame.setWindowState(frame.windowState() & ~Qt::WindowMaximized);
  }
  // The main form and MDI children keep their flags whatever is stored.
  if (m_options & Option::Style && store.valueExists(section, "Style") && !form.isMainForm() &&
      !form.isMdiChild()) {
    const bool onTop = store.readInteger(section, "Style", Normal) == StayOnTop;
    // Qt hides a window when its flags change, until it is shown again; an unchanged flag has no
    // such effect.
    frame.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  }
  form.setLayoutReadOnly(
      store.readBoolean(plainSection(), "LayoutReadOnly", form.layoutReadOnly()));
}

void LayoutManagerControl::saveWidget(QWidget& widget, const QString& section) {
  LayoutManagerStorage& store = *storage();
  if (m_options & Option::Size) {
    store.writeInteger(section, "Width", widget.width());
    store.writeInteger(section, "Height", widget.height());
  }
  if (m_options & Option::Position) {
    store.writeInteger(section, "Left", widget.x());
    store.writeInteger(section, "Top", widget.y());
  }
  if (m_options & Option::State) {
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false just
    // because its window is not shown.
    store.writeBoolean(section, "Visible", !widget.isHidden());
    store.writeBoolean(section, "Enabled", widget.isEnabled());
  }
  if (m_layout) m_layout->save();
}

void LayoutManagerControl::restoreWidget(QWidget& widget, const QString& section) {
  LayoutManagerStorage& store = *storage();
  // Stored integers are 32-bit values of their widget.
  auto read = [&](const char* name, int current) {
    // A position of -10 stored as 4294967286 becomes -10 again.
    return static_cast<qint32>(static_cast<quint32>(store.readInteger(section, name, current)));
  };
  if (m_options & Option::Size) {
    // Each missing value falls back to the current one, so a lone stored width leaves the height
    // alone.
    widget.resize(read("Width", widget.width()), read("Height", widget.height()));
  }
  if (m_options & Option::Position) {
    widget.move(read("Left", widget.x()), read("Top", widget.y()));
  }
  if (m_options & Option::State) {
    widget.setVisible(store.readBoolean(section, "Visible", !widget.isHidden()));
    widget.setEnabled(store.readBoolean(section, "Enabled", widget.isEnabled()));
  }
  // The handler comes after the widget's own geometry and state, so it works on the restored size.
  if (m_layout) m_layout->restore();
}

}  // namespace lettora::gui
