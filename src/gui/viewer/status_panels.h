// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>

class QLabel;
class QProgressBar;
class QPushButton;

namespace lettora::gui {

// The store window's status bar `sb`: panel 0 the counts, panel 1 the store type, panel 2 the
// progress and timing texts of long work; while work runs, a progress bar and a Cancel button
// beside them.
class StatusPanels : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusPanels(QWidget* parent = nullptr);

  void setPanelText(int panel, const QString& text);
  QString panelText(int panel) const;

  // Shows the progress bar and the Cancel button; `total` 0 shows a busy bar.
  void showProgress(qulonglong done, qulonglong total);
  void hideProgress();
  bool isProgressShown() const;

 signals:
  void cancelClicked();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  QLabel* m_panels[3];
  QProgressBar* m_progress;
  QPushButton* m_cancel;
};

}  // namespace lettora::gui
