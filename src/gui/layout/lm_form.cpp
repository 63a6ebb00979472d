// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/lm_form.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "layout/display_text.h"
#include "texts/message_boxes.h"

namespace lettora::gui {
namespace {

LMForm* g_mainForm = nullptr;

// A move or resize counts as ended once the window has been still this long.
constexpr int kMoveSettleMs = 400;

}  // namespace

// Watches the form and its frame for the moments its layout is restored or saved.
class LMFormEvents : public QObject {
 public:
  explicit LMFormEvents(LMForm& form) : m_form(form) {
    m_settled.setSingleShot(true);
    m_settled.setInterval(kMoveSettleMs);
    connect(&m_settled, &QTimer::timeout, this, [this] { m_form.userMovedOrResized(); });
  }

  void watchScreen(QWindow* window) {
    if (!window || m_window == window) return;
    m_window = window;
    // A window dragged to another monitor keeps what the user made of it; the end of the move
    // saves it for that monitor.
    connect(window, &QWindow::screenChanged, this, &LMFormEvents::watchScreenMetrics);
    watchScreenMetrics(window->screen());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        if (watched == &m_form.formWidget() && !m_form.wasShown()) m_form.firstShown();
        break;
      case QEvent::Move:
      case QEvent::Resize:
        if (watched == &m_form.frame() && m_form.wasShown() &&
            !m_form.layoutManager().restoring()) {
          m_settled.start();
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // The monitor's resolution or pixel density changing under the window.
  void watchScreenMetrics(QScreen* screen) {
    disconnect(m_screenConnections[0]);
    disconnect(m_screenConnections[1]);
    if (!screen) return;
    m_screenConnections[0] = connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                                     [this] { m_form.displayChanged(); });
    m_screenConnections[1] = connect(screen, &QScreen::virtualGeometryChanged, this,
                                     [this] { m_form.displayChanged(); });
  }

  LMForm& m_form;
  QTimer m_settled;
  QPointer<QWindow> m_window;
  QMetaObject::Connection m_screenConnections[2];
};

LMForm::LMForm(QWidget& form, QString layoutClassName, bool layoutControl,
               LayoutManagerControlOptions layoutOptions, bool layoutReadOnly)
    : m_form(form),
      m_layoutClassName(std::move(layoutClassName)),
      m_layoutManager(std::make_unique<LayoutManager>(*this)),
      m_events(std::make_unique<LMFormEvents>(*this)),
      m_layoutOptions(layoutOptions) {
  m_layoutManager->setReadOnly(layoutReadOnly);
  setLayoutControl(layoutControl);
  if (LMForm* main = mainForm(); main && main != this && !m_layoutManager->storage()) {
    m_layoutManager->setStorage(main->layoutManager().storage());
    m_layoutManager->setReadOnly(main->layoutReadOnly());
  }
  m_form.installEventFilter(m_events.get());
}

LMForm::~LMForm() {
  m_closing = true;
  m_events.reset();
  if (m_layoutControl && m_shown) {
    try {
      m_layoutManager->save();
    } catch (const std::exception&) {
      // A window on its way out has no one left to tell; its last layout stays stored.
    }
  }
  if (g_mainForm == this) g_mainForm = nullptr;
}

LMForm* LMForm::mainForm() {
  return g_mainForm;
}

void LMForm::becomeMainForm() {
  g_mainForm = this;
}

QWidget& LMForm::frame() const {
  if (m_frame) return *m_frame;
  // Once inside an MDI area the child's frame is what moves; it is kept for the child's last
  // save, when the frame is already being taken down.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(m_form.parentWidget())) {
    m_frame = sub;
    return *sub;
  }
  return m_form;
}

bool LMForm::isMdiChild() const {
  return &frame() != &m_form;
}

void LMForm::setLayoutControl(bool on) {
  if (on == m_layoutControl) return;
  m_layoutControl = on;
  if (on) {
    m_layoutManager->add(&m_form, {}, m_layoutOptions);
  } else {
    m_layoutManager->remove(&m_form);
  }
}

void LMForm::setLayoutOptions(LayoutManagerControlOptions options) {
  m_layoutOptions = options;
  m_layoutManager->setOptions(&m_form, options);
}

void LMForm::firstShown() {
  m_shown = true;
  QWidget& window = frame();
  if (&window != &m_form) window.installEventFilter(m_events.get());
  m_monitor = nearestMonitor(window);
  if (!m_layoutControl) return;
  restoreReportingErrors();
  using Option = LayoutManagerControlOption;
  if (&window != &m_form && m_layoutOptions & (Option::Position | Option::Size | Option::State)) {
    // The MDI area maximizes or places a new child after showing it: the kept place and state
    // are set again once that is done.
    QTimer::singleShot(0, &m_form, [this] { restoreOwnItem(m_layoutOptions); });
  }
  if (&window == &m_form && m_form.isWindow()) m_events->watchScreen(m_form.windowHandle());
}

void LMForm::restoreReportingErrors() {
  try {
    m_layoutManager->restore();
  } catch (const std::exception& e) {
    showError(&m_form, QString::fromStdString(e.what()));
  }
}

void LMForm::userMovedOrResized() {
  if (!m_layoutControl || m_closing) return;
  m_layoutManager->save(&m_form);
}

void LMForm::displayChanged() {
  if (!m_layoutControl || !m_shown || m_closing) return;
  // The place and size kept for the new display, the window state as it is.
  restoreOwnItem(m_layoutOptions &
                 ~LayoutManagerControlOptions(LayoutManagerControlOption::State));
  m_monitor = nearestMonitor(frame());
}

void LMForm::restoreOwnItem(LayoutManagerControlOptions options) {
  if (!m_layoutControl) return;
  m_layoutManager->setOptions(&m_form, options);
  try {
    m_layoutManager->restore(&m_form);
  } catch (const std::exception& e) {
    showError(&m_form, QString::fromStdString(e.what()));
  }
  m_layoutManager->setOptions(&m_form, m_layoutOptions);
}

void LMForm::centerTo(const QWidget* form) {
  QWidget& window = frame();
  const QRect work = workAreaRect();
  QSize size = window.size();
  if (window.x() + size.width() > work.width()) size.setWidth(work.width() - window.x());
  if (window.y() + size.height() > work.height()) size.setHeight(work.height() - window.y());
  if (size != window.size()) window.resize(size);
  centerOn(form ? form->geometry() : work);
}

void LMForm::centerToDesktop() {
  centerOn(desktopRect());
}

void LMForm::centerToMonitor(int monitor) {
  if (monitorExists(monitor)) {
    centerOn(monitorRect(monitor));
  } else {
    centerTo(nullptr);
  }
}

void LMForm::centerOn(const QRect& area) {
  QWidget& window = frame();
  window.move(area.x() + (area.width() - window.width()) / 2,
              area.y() + (area.height() - window.height()) / 2);
}

}  // namespace lettora::gui
