// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/status_panels.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace lettora::gui {
namespace {

// Builds a status bar of three text panels, with a progress bar and a Cancel button that appear
// and vanish together. The owner sets the texts and drives showProgress() and hideProgress(); a
// click on Cancel is passed on as cancelClicked() and stops nothing by itself.
constexpr int kPanelWidths[] = {250, 200, 50};

}  // namespace

StatusPanels::StatusPanels(QWidget* parent)
    : QStatusBar(parent), m_progress(new QProgressBar(this)), m_cancel(new QPushButton(this)) {
  setObjectName("sb");
  setSizeGripEnabled(false);
  for (int i = 0; i < 3; ++i) {
    m_panels[i] = new QLabel(this);
    m_panels[i]->setObjectName(QString("sbPanel%1").arg(i));
    m_panels[i]->setMinimumWidth(kPanelWidths[i]);
    // The last panel takes the rest of the bar, so that its timing texts are never cut.
    addWidget(m_panels[i], i == 2 ? 1 : 0);
  }
  m_progress->setObjectName("sbProgress");
  m_progress->setMaximumWidth(200);
  m_progress->setTextVisible(false);
  m_cancel->setObjectName("sbCancel");
  addPermanentWidget(m_progress);
  addPermanentWidget(m_cancel);
  hideProgress();
  retranslate();
  connect(m_cancel, &QPushButton::clicked, this, &StatusPanels::cancelClicked);
}

void StatusPanels::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QStatusBar::changeEvent(event);
}

void StatusPanels::retranslate() {
  m_cancel->setText(tr("Cancel"));
}

// `panel` must be 0, 1 or 2; it indexes the array unchecked.
void StatusPanels::setPanelText(int panel, const QString& text) {
  m_panels[panel]->setText(text);
}

QString StatusPanels::panelText(int panel) const {
  return m_panels[panel]->text();
}

void StatusPanels::showProgress(qulonglong done, qulonglong total) {
  if (total == 0) {
    // An equal minimum and maximum make Qt show the busy animation.
    m_progress->setRange(0, 0);
  } else {
    // Scaled to per mille, since a mailbox reports its progress in bytes.
    m_progress->setRange(0, 1000);
    // The multiplication comes first, as done / total would give 0 until the end: 300 of 1200
    // gives 250.
    m_progress->setValue(static_cast<int>(done * 1000 / total));
  }
  m_progress->show();
  m_cancel->show();
}

void StatusPanels::hideProgress() {
  m_progress->hide();
  m_cancel->hide();
}

bool StatusPanels::isProgressShown() const {
  // isHidden() reflects the bar's own state, so the answer holds even while the whole window is
  // not on screen.
  return !m_progress->isHidden();
}

}  // namespace lettora::gui
