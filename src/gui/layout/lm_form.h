// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>

#include <memory>

#include "layout/layout_manager.h"
#include "layout/layout_options.h"

class QWidget;

namespace lettora::gui {

class LMFormEvents;

// The layout-aware side of a window, mixed into its widget class. The form owns a layout
// manager; with layout control on, the form itself is its first item. Its layout is restored
// when it is first shown, its own item saved after the user moved or resized it, restored for
// a new display configuration or pixel density, and everything saved when it is destroyed
// after having been shown, unless its layout is read-only.
//
// A form created while the main form exists takes over its storage and read-only flag;
// restoring then replaces the flag by the one stored for the form, if any.
class LMForm {
 public:
  // `layoutClassName` names the form's sections (the class names of the layouts,
  // "Twnd_lt_Main", "Tmdi_lt_Viewer", ...).
  LMForm(QWidget& form, QString layoutClassName, bool layoutControl,
         LayoutManagerControlOptions layoutOptions = kDefaultFormOptions,
         bool layoutReadOnly = false);
  virtual ~LMForm();
  LMForm(const LMForm&) = delete;
  LMForm& operator=(const LMForm&) = delete;

  // The program's main window, once it has said so.
  static LMForm* mainForm();

  LayoutManager& layoutManager() const { return *m_layoutManager; }
  const QString& layoutClassName() const { return m_layoutClassName; }
  QWidget& formWidget() const { return m_form; }
  // The window that moves and resizes: the frame of an MDI child, else the form itself.
  QWidget& frame() const;
  bool isMdiChild() const;
  bool isMainForm() const { return mainForm() == this; }

  bool layoutControl() const { return m_layoutControl; }
  void setLayoutControl(bool on);
  LayoutManagerControlOptions layoutOptions() const { return m_layoutOptions; }
  void setLayoutOptions(LayoutManagerControlOptions options);
  bool layoutReadOnly() const { return m_layoutManager->readOnly(); }
  void setLayoutReadOnly(bool readOnly) { m_layoutManager->setReadOnly(readOnly); }

  bool isClosing() const { return m_closing; }
  bool wasShown() const { return m_shown; }
  // The monitor the form was on when it was shown.
  int monitor() const { return m_monitor; }

  // Cuts the form to the work area's size, then centres it on `form`, or on the work area
  // without one.
  void centerTo(const QWidget* form);
  void centerToDesktop();
  // Centres on that monitor, or as centerTo(nullptr) when there is none of that number.
  void centerToMonitor(int monitor);

 protected:
  // The main window says so once its storage is connected; later forms take it over.
  void becomeMainForm();

 private:
  friend class LMFormEvents;
  void firstShown();
  void userMovedOrResized();
  void displayChanged();
  // Restores everything; an unreadable stored value shows the error box.
  void restoreReportingErrors();
  // The form's own item with these options.
  void restoreOwnItem(LayoutManagerControlOptions options);
  void centerOn(const QRect& area);

  QWidget& m_form;
  QString m_layoutClassName;
  std::unique_ptr<LayoutManager> m_layoutManager;
  std::unique_ptr<LMFormEvents> m_events;
  mutable QPointer<QWidget> m_frame;
  LayoutManagerControlOptions m_layoutOptions;
  bool m_layoutControl = false;
  bool m_closing = false;
  bool m_shown = false;
  int m_monitor = -1;
};

}  // namespace lettora::gui
